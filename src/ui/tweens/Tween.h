#pragma once

#include "engine/core/Ref.h"
#include "ui/tweens/BezierAction.h"

namespace Zarel::Ui {

/// Whether a tween's points are the world's, or relative to its target's parent.
enum class Space { World, Local };

/// A tween of one component. Once that is destroyed the tween does nothing, and still ends on time.
template <class Target>
class Tween : public BezierAction {
public:
    using TargetRef = Motor::Ref<Target>;

protected:
    Tween(TargetRef target, float duration, Channels controlPoints)
        : BezierAction(duration, std::move(controlPoints)), target(std::move(target)) {}

    const TargetRef& GetTarget() const { return target; }

private:
    /// Takes what the tween needs from the target as it is at the start of a run.
    virtual void Capture(Target& /*target*/) {}
    virtual void ApplyTo(Target& target, Values values) = 0;

    void PrepareForFirstUpdate() final {
        if (target)
            Capture(*target);
    }

    void Apply(Values values) final {
        if (target)
            ApplyTo(*target, values);
    }

    TargetRef target;
};

}  // namespace Zarel::Ui
