#pragma once

#include "base/Errors.h"
#include "ui/tweens/Tween.h"

namespace Zarel::Ui {

/// Which end of a curve is replaced by the value that the target has when a run starts.
enum class LivePoint { None, First, Last };

/// A tween of one number: an opacity, a volume, a fill.
template <class Target>
class LevelTween : public Tween<Target> {
protected:
    LevelTween(Motor::Ref<Target> target, float duration, BezierAction::Channel points, LivePoint livePoint)
        : Tween<Target>(std::move(target), duration, {std::move(points)}), livePoint(livePoint) {}

    /// Raises `ArgumentError` with the message if the curve starts or ends below 0.
    void RequireEndsNotNegative(const char* message) const {
        if (this->ControlPoints[0].front() < 0 || this->ControlPoints[0].back() < 0)
            throw Base::ArgumentError(message);
    }

private:
    virtual float Level(Target& target) const = 0;
    virtual void SetLevel(Target& target, float level) = 0;

    void Capture(Target& target) final {
        if (livePoint == LivePoint::First)
            this->ControlPoints[0].front() = Level(target);
        else if (livePoint == LivePoint::Last)
            this->ControlPoints[0].back() = Level(target);
    }

    void ApplyTo(Target& target, BezierAction::Values values) final { SetLevel(target, values[0]); }

    LivePoint livePoint;
};

}  // namespace Zarel::Ui
