#pragma once

#include "engine/scene/Transform.h"
#include "ui/tweens/Tween.h"

namespace Zarel::Ui {

/// Moves, scales and turns an object at once. Its ten channels are those of the world position, the local scale and the
/// world rotation, in that order. Transforms that are given as points are read when the tween is made.
class TransformAction final : public Tween<Motor::Transform> {
public:
    using Point = const Motor::Transform&;

    /// These two start from what they find when they start.
    TransformAction(TargetRef target, float duration, Motor::Vector3 position, Motor::Vector3 scale,
                    Motor::Quaternion rotation);
    TransformAction(TargetRef target, float duration, Point to);

    TransformAction(TargetRef target, float duration, Point from, Point to);
    TransformAction(TargetRef target, float duration, Point from, Point control, Point to);
    TransformAction(TargetRef target, float duration, Point from, Point control1, Point control2, Point to);
    TransformAction(TargetRef target, float duration, Channels controlPoints, bool updateFirstPoint);

private:
    void Capture(Motor::Transform& target) override;
    void ApplyTo(Motor::Transform& target, Values values) override;

    bool updateFirstPoint;
};

inline namespace TransformActionExtensions {

DurationActionPtr AnimateTo(TransformAction::TargetRef target, float duration, const Motor::Transform& to);

}  // namespace TransformActionExtensions
}  // namespace Zarel::Ui
