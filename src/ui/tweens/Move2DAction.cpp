/*
 * Moves a canvas element along a curve with one channel for x and one for y. Capture looks at the
 * element when a run starts and settles what the run builds on: an origin for offsets, or a first
 * point for a move without a given start. ApplyTo then adds the origin to the channels' values at
 * each step.
 */
#include "ui/tweens/Move2DAction.h"

namespace Zarel::Ui {

using Motor::Vector2;

// The curve starts at a zero offset, so the element does not jump at the first step.
DurationActionPtr Move2DAction::CreateRelativeMovement(TargetRef target, float duration, Vector2 endOffset) {
    return std::make_shared<Move2DAction>(std::move(target), duration, ChannelsOf({Vector2(), endOffset}),
                                          OffsetType::Relative);
}

DurationActionPtr Move2DAction::CreateRelativeMovement(TargetRef target, float duration, Vector2 midOffset,
                                                       Vector2 endOffset) {
    return std::make_shared<Move2DAction>(std::move(target), duration, ChannelsOf({Vector2(), midOffset, endOffset}),
                                          OffsetType::Relative);
}

// The end stands in for the unknown start, to give the curve its two points until Capture
// overwrites the first.
Move2DAction::Move2DAction(TargetRef target, float duration, Vector2 end)
    : Move2DAction(std::move(target), duration, ChannelsOf({end, end}), OffsetType::FirstPointUnknown) {}

Move2DAction::Move2DAction(TargetRef target, float duration, Vector2 start, Vector2 end)
    : Move2DAction(std::move(target), duration, ChannelsOf({start, end})) {}

Move2DAction::Move2DAction(TargetRef target, float duration, Vector2 start, Vector2 mid, Vector2 end)
    : Move2DAction(std::move(target), duration, ChannelsOf({start, mid, end})) {}

Move2DAction::Move2DAction(TargetRef target, float duration, Channels controlPoints, OffsetType offsetType)
    : Tween(std::move(target), duration, std::move(controlPoints)), offsetType(offsetType) {
    // ApplyTo reads two values without a check, so the number of channels is settled here.
    RequireChannels({2}, "A move on a canvas needs 2 control point arrays.");
}

void Move2DAction::Capture(Motor::RectTransform& target) {
    const Vector2 live = target.AnchoredPosition;
    // From (5, 5) with an end offset of (10, 0), the origin is (5, 5) and the run ends at (15, 5).
    // The other kinds leave the origin alone and count on it being zero.
    if (offsetType == OffsetType::Relative)
        origin = live;
    else if (offsetType == OffsetType::FirstPointUnknown)
        SetFirstPoint({live.x, live.y});
}

void Move2DAction::ApplyTo(Motor::RectTransform& target, Values values) {
    target.AnchoredPosition = origin + Vector2(values[0], values[1]);
}

DurationActionPtr Move2DActionExtensions::MoveTo(Move2DAction::TargetRef target, float duration, Vector2 position) {
    return std::make_shared<Move2DAction>(std::move(target), duration, position);
}

DurationActionPtr Move2DActionExtensions::MoveBy(Move2DAction::TargetRef target, float duration, Vector2 offset) {
    return Move2DAction::CreateRelativeMovement(std::move(target), duration, offset);
}

}  // namespace Zarel::Ui
