#pragma once

#include "engine/scene/Transform.h"
#include "ui/tweens/Tween.h"

namespace Zarel::Ui {

/// Changes an object's local scale. Its channels are x, y and z, or one for all three. Offsets add; they do not
/// multiply.
class ScaleAction final : public Tween<Motor::Transform> {
public:
    static DurationActionPtr CreateRelativeScalement(TargetRef target, float duration, Motor::Vector3 endOffset);
    static DurationActionPtr CreateRelativeScalement(TargetRef target, float duration, Motor::Vector3 midOffset,
                                                     Motor::Vector3 endOffset);

    /// From what it finds when it starts.
    ScaleAction(TargetRef target, float duration, Motor::Vector3 end);
    ScaleAction(TargetRef target, float duration, Motor::Vector3 start, Motor::Vector3 end);
    /// The curve leans towards `mid` without reaching it.
    ScaleAction(TargetRef target, float duration, Motor::Vector3 start, Motor::Vector3 mid, Motor::Vector3 end);
    ScaleAction(TargetRef target, float duration, Channels controlPoints, OffsetType offsetType = OffsetType::Absolute);

private:
    void Capture(Motor::Transform& target) override;
    void ApplyTo(Motor::Transform& target, Values values) override;

    OffsetType offsetType;
    Motor::Vector3 origin;  ///< What a relative run's points are offsets from.
};

inline namespace ScaleActionExtensions {

DurationActionPtr ScaleTo(ScaleAction::TargetRef target, float duration, Motor::Vector3 scale);

}  // namespace ScaleActionExtensions
}  // namespace Zarel::Ui
