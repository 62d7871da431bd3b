#include "ui/tweens/MoveAction.h"

namespace Zarel::Ui {

using Motor::Vector3;

DurationActionPtr MoveAction::CreateRelativeMovement(TargetRef target, float duration, Vector3 endOffset, Space space) {
    return std::make_shared<MoveAction>(std::move(target), duration, ChannelsOf({Vector3(), endOffset}),
                                        OffsetType::Relative, space);
}

DurationActionPtr MoveAction::CreateRelativeMovement(TargetRef target, float duration, Vector3 midOffset,
                                                     Vector3 endOffset, Space space) {
    return std::make_shared<MoveAction>(std::move(target), duration, ChannelsOf({Vector3(), midOffset, endOffset}),
                                        OffsetType::Relative, space);
}

MoveAction::MoveAction(TargetRef target, float duration, Vector3 end, Space space)
    : MoveAction(std::move(target), duration, ChannelsOf({end, end}), OffsetType::FirstPointUnknown, space) {}

MoveAction::MoveAction(TargetRef target, float duration, Vector3 start, Vector3 end, Space space)
    : MoveAction(std::move(target), duration, ChannelsOf({start, end}), space) {}

MoveAction::MoveAction(TargetRef target, float duration, Vector3 start, Vector3 mid, Vector3 end, Space space)
    : MoveAction(std::move(target), duration, ChannelsOf({start, mid, end}), space) {}

MoveAction::MoveAction(TargetRef target, float duration, Channels controlPoints, Space space)
    : MoveAction(std::move(target), duration, std::move(controlPoints), OffsetType::Absolute, space) {}

MoveAction::MoveAction(TargetRef target, float duration, Channels controlPoints, OffsetType offsetType, Space space)
    : Tween(std::move(target), duration, std::move(controlPoints)), offsetType(offsetType), space(space) {
    RequireChannels({3}, "A move needs 3 control point arrays.");
}

void MoveAction::Capture(Motor::Transform& target) {
    const Vector3 live = space == Space::Local ? target.LocalPosition() : target.Position();
    if (offsetType == OffsetType::Relative)
        origin = live;
    else if (offsetType == OffsetType::FirstPointUnknown)
        SetFirstPoint({live.x, live.y, live.z});
}

void MoveAction::ApplyTo(Motor::Transform& target, Values values) {
    const Vector3 position = origin + Vector3(values[0], values[1], values[2]);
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
