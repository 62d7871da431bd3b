#pragma once

#include "engine/scene/Transform.h"
#include "ui/tweens/Tween.h"

#include <optional>

namespace Zarel::Ui {

/// Turns an object. Its channels are a quaternion's x, y, z and w, blended one by one and then normalised, so the
/// quaternions' signs decide which way round it goes. Angles are in degrees about z.
class RotationAction final : public Tween<Motor::Transform> {
public:
    static Channels MakeControlPoints(const std::vector<Motor::Quaternion>& rotations);

    /// The rotation that four such channels stand at. None half way between opposite quaternions, where they cancel.
    static std::optional<Motor::Quaternion> RotationFrom(Values values);

    /// In local space.
    static DurationActionPtr CreateRelativeRotation(TargetRef target, float duration, float angleOffset);
    static DurationActionPtr CreateRelativeRotation(TargetRef target, float duration, Motor::Quaternion offset,
                                                    Space space);

    /// In world space. Without a start, from what it finds when it starts.
    RotationAction(TargetRef target, float duration, float endAngle);
    RotationAction(TargetRef target, float duration, float startAngle, float endAngle);

    RotationAction(TargetRef target, float duration, Motor::Quaternion end, Space space);
    RotationAction(TargetRef target, float duration, Motor::Quaternion start, Motor::Quaternion end, Space space);
    RotationAction(TargetRef target, float duration, const std::vector<Motor::Quaternion>& controlPoints,
                   OffsetType offsetType, Space space);

private:
    void Capture(Motor::Transform& target) override;
    void ApplyTo(Motor::Transform& target, Values values) override;

    OffsetType offsetType;
    Space space;
    Motor::Quaternion origin;  ///< What a relative run's points are offsets from.
};

inline namespace RotationActionExtensions {

DurationActionPtr RotateTo(RotationAction::TargetRef target, float duration, Motor::Quaternion rotation, Space space);
DurationActionPtr RotateBy(RotationAction::TargetRef target, float duration, Motor::Quaternion amount, Space space);

}  // namespace RotationActionExtensions
}  // namespace Zarel::Ui
