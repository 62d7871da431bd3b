/*
 * Declares a tween of an object's position that works in the space chosen when it is built. That
 * choice is fixed for the action's life and covers its points, its offsets and what it reads from
 * the object. Callers can use the constructors, the relative factories or the free functions,
 * which return shared actions ready to be combined.
 */
#pragma once

#include "engine/scene/Transform.h"
#include "ui/tweens/VectorTween.h"

namespace Zarel::Ui {

/// Moves an object. The constructors are those of its base, with the space that the points are in.
class MoveAction final : public VectorTween<Motor::Transform, Motor::Vector3> {
public:
    // The offset is added to the position that the object has, along the axes of `space`.
    static DurationActionPtr CreateRelativeMovement(TargetRef target, float duration, Motor::Vector3 endOffset,
                                                    Space space);
    static DurationActionPtr CreateRelativeMovement(TargetRef target, float duration, Motor::Vector3 midOffset,
                                                    Motor::Vector3 endOffset, Space space);

    MoveAction(TargetRef target, float duration, Motor::Vector3 end, Space space);
    MoveAction(TargetRef target, float duration, Motor::Vector3 start, Motor::Vector3 end, Space space);
    MoveAction(TargetRef target, float duration, Motor::Vector3 start, Motor::Vector3 mid, Motor::Vector3 end,
               Space space);
    MoveAction(TargetRef target, float duration, Channels controlPoints, Space space);
    // The one constructor that lets the caller say how ready-made channels relate to the object's
    // position.
    MoveAction(TargetRef target, float duration, Channels controlPoints, OffsetType offsetType, Space space);

private:
    Motor::Vector3 Read(const Motor::Transform& target) const override;
    void Write(Motor::Transform& target, Motor::Vector3 position) override;

    // Read and Write both branch on this; changing it during a run would mix two coordinate
    // systems.
    Space space;
};

inline namespace MoveActionExtensions {

DurationActionPtr MoveTo(MoveAction::TargetRef target, float duration, Motor::Vector3 position, Space space);
DurationActionPtr MoveBy(MoveAction::TargetRef target, float duration, Motor::Vector3 offset, Space space);

}  // namespace MoveActionExtensions
}  // namespace Zarel::Ui
