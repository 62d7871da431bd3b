#pragma once

#include "engine/scene/Transform.h"
#include "ui/tweens/Tween.h"

namespace Zarel::Ui {

/// Moves an object. Its channels are x, y and z.
class MoveAction final : public Tween<Motor::Transform> {
public:
    static DurationActionPtr CreateRelativeMovement(TargetRef target, float duration, Motor::Vector3 endOffset,
                                                    Space space);
    static DurationActionPtr CreateRelativeMovement(TargetRef target, float duration, Motor::Vector3 midOffset,
                                                    Motor::Vector3 endOffset, Space space);

    /// From what it finds when it starts.
    MoveAction(TargetRef target, float duration, Motor::Vector3 end, Space space);
    MoveAction(TargetRef target, float duration, Motor::Vector3 start, Motor::Vector3 end, Space space);
    /// The curve leans towards `mid` without reaching it.
    MoveAction(TargetRef target, float duration, Motor::Vector3 start, Motor::Vector3 mid, Motor::Vector3 end,
               Space space);
    MoveAction(TargetRef target, float duration, Channels controlPoints, Space space);
    MoveAction(TargetRef target, float duration, Channels controlPoints, OffsetType offsetType, Space space);

private:
    void Capture(Motor::Transform& target) override;
    void ApplyTo(Motor::Transform& target, Values values) override;

    OffsetType offsetType;
    Space space;
    Motor::Vector3 origin;  ///< What a relative run's points are offsets from.
};

inline namespace MoveActionExtensions {

DurationActionPtr MoveTo(MoveAction::TargetRef target, float duration, Motor::Vector3 position, Space space);
DurationActionPtr MoveBy(MoveAction::TargetRef target, float duration, Motor::Vector3 offset, Space space);

}  // namespace MoveActionExtensions
}  // namespace Zarel::Ui
