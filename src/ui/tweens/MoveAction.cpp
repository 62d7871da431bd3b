/*
 * Moves an object in local or world space. The base class takes the points, while this class keeps
 * the space and uses it in both Read and Write, so that a position is put back in the same terms
 * in which it was taken. The constructors differ only in the points that they pass on, and the
 * free functions build shared actions from them.
 */
#include "ui/tweens/MoveAction.h"

namespace Zarel::Ui {

using Motor::Vector3;

DurationActionPtr MoveAction::CreateRelativeMovement(TargetRef target, float duration, Vector3 endOffset, Space space) {
    // The offsets begin at zero and are measured in `space`, so the same offset can lead elsewhere
    // under a turned or scaled parent.
    return Relative<MoveAction>(std::move(target), duration, {{}, endOffset}, space);
}

DurationActionPtr MoveAction::CreateRelativeMovement(TargetRef target, float duration, Vector3 midOffset,
                                                     Vector3 endOffset, Space space) {
    return Relative<MoveAction>(std::move(target), duration, {{}, midOffset, endOffset}, space);
}

// The base is built before `space` is set, so Read and Write may be called only once the
// constructor is done.
MoveAction::MoveAction(TargetRef target, float duration, Vector3 end, Space space)
    : VectorTween(std::move(target), duration, end), space(space) {}

MoveAction::MoveAction(TargetRef target, float duration, Vector3 start, Vector3 end, Space space)
    : VectorTween(std::move(target), duration, start, end), space(space) {}

MoveAction::MoveAction(TargetRef target, float duration, Vector3 start, Vector3 mid, Vector3 end, Space space)
    : VectorTween(std::move(target), duration, start, mid, end), space(space) {}

MoveAction::MoveAction(TargetRef target, float duration, Channels controlPoints, Space space)
    : VectorTween(std::move(target), duration, std::move(controlPoints)), space(space) {}

MoveAction::MoveAction(TargetRef target, float duration, Channels controlPoints, OffsetType offsetType, Space space)
    : VectorTween(std::move(target), duration, std::move(controlPoints), offsetType), space(space) {}

// For a child at local x 2 under an unturned, unscaled parent at x 10, this gives 2 in local space
// and 12 otherwise.
Vector3 MoveAction::Read(const Motor::Transform& target) const {
    return space == Space::Local ? target.LocalPosition() : target.Position();
}

// Must choose the space as Read does: a local 2 written as a world position would throw that child
// from 12 to 2.
void MoveAction::Write(Motor::Transform& target, Vector3 position) {
    if (space == Space::Local)
        target.SetLocalPosition(position);
    else
        target.SetPosition(position);
}

DurationActionPtr MoveActionExtensions::MoveTo(MoveAction::TargetRef target, float duration, Vector3 position,
                                               Space space) {
    return std::make_shared<MoveAction>(std::move(target), duration, position, space);
}

DurationActionPtr MoveActionExtensions::MoveBy(MoveAction::TargetRef target, float duration, Vector3 offset,
                                               Space space) {
    return MoveAction::CreateRelativeMovement(std::move(target), duration, offset, space);
}

}  // namespace Zarel::Ui
