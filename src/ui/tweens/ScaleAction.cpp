/*
 * Changes an object's local scale with either one channel for all axes or one for each. Capture
 * takes the scale that the object has when a run starts, as the origin of offsets or as the first
 * point. ApplyTo adds the origin to the values at each step, so offsets are sums and not factors.
 */
#include "ui/tweens/ScaleAction.h"

namespace Zarel::Ui {

using Motor::Vector3;

// The neutral start is 0, not 1, because offsets are added: from a scale of 2, an end offset of
// 0.5 leads to 2.5.
DurationActionPtr ScaleAction::CreateRelativeScalement(TargetRef target, float duration, Vector3 endOffset) {
    return std::make_shared<ScaleAction>(std::move(target), duration, ChannelsOf({Vector3(), endOffset}),
                                         OffsetType::Relative);
}

DurationActionPtr ScaleAction::CreateRelativeScalement(TargetRef target, float duration, Vector3 midOffset,
                                                       Vector3 endOffset) {
    return std::make_shared<ScaleAction>(std::move(target), duration, ChannelsOf({Vector3(), midOffset, endOffset}),
                                         OffsetType::Relative);
}

// Two points are needed for a curve; the first is overwritten by the live scale in Capture.
ScaleAction::ScaleAction(TargetRef target, float duration, Vector3 end)
    : ScaleAction(std::move(target), duration, ChannelsOf({end, end}), OffsetType::FirstPointUnknown) {}

ScaleAction::ScaleAction(TargetRef target, float duration, Vector3 start, Vector3 end)
    : ScaleAction(std::move(target), duration, ChannelsOf({start, end})) {}

ScaleAction::ScaleAction(TargetRef target, float duration, Vector3 start, Vector3 mid, Vector3 end)
    : ScaleAction(std::move(target), duration, ChannelsOf({start, mid, end})) {}

ScaleAction::ScaleAction(TargetRef target, float duration, Channels controlPoints, OffsetType offsetType)
    : Tween(std::move(target), duration, std::move(controlPoints)), offsetType(offsetType) {
    // ApplyTo tells the two forms apart by this count alone, and reads three values whenever it is
    // not 1.
    RequireChannels({1, 3}, "A scale needs either 1 or 3 control point arrays.");
}

void ScaleAction::Capture(Motor::Transform& target) {
    const Vector3 live = target.LocalScale();
    if (offsetType == OffsetType::Relative)
        origin = live;
    else if (offsetType == OffsetType::FirstPointUnknown)
        SetFirstPoint({live.x, live.y, live.z});
}

void ScaleAction::ApplyTo(Motor::Transform& target, Values values) {
    // One channel gives a uniform scale built on the origin's x: from (2, 2, 2), a value of 0.5
    // sets 2.5 on all axes.
    if (values.size() == 1)
        target.SetLocalScale(Vector3(origin.x + values[0]));
    else
        target.SetLocalScale(origin + Vector3(values[0], values[1], values[2]));
}

DurationActionPtr ScaleActionExtensions::ScaleTo(ScaleAction::TargetRef target, float duration, Vector3 scale) {
    return std::make_shared<ScaleAction>(std::move(target), duration, scale);
}

}  // namespace Zarel::Ui
