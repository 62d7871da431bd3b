/*
 * Animates a transform as ten separate float curves. The constructors flatten each transform into
 * a pose of ten floats, then regroup the poses into one control point array for each channel. When
 * a run starts, `Capture` may put the live pose in the first points, and `ApplyTo` turns each set
 * of curve values back into a position, a scale and a rotation. `PoseOf` and `ApplyTo` must agree
 * on the order of the channels.
 */
#include "ui/tweens/TransformAction.h"

#include "ui/tweens/RotationAction.h"

#include <array>

namespace Zarel::Ui {
namespace {

using Motor::Quaternion;
using Motor::Vector3;

constexpr std::size_t ChannelCount = 10;
using Pose = std::array<float, ChannelCount>;

Pose PoseOf(Vector3 position, Vector3 scale, Quaternion rotation) {
    return {position.x, position.y, position.z, scale.x,    scale.y,
            scale.z,    rotation.x, rotation.y, rotation.z, rotation.w};
}

Pose PoseOf(const Motor::Transform& transform) {
    return PoseOf(transform.Position(), transform.LocalScale(), transform.Rotation());
}

// Turns rows into columns: from two poses, channel 0 gets both x positions and channel 9 both
// rotation w values. Each pose adds one control point to every channel.
BezierAction::Channels Through(const std::same_as<Pose> auto&... poses) {
    BezierAction::Channels channels(ChannelCount);
    for (std::size_t index = 0; index < ChannelCount; ++index)
        channels[index] = {poses[index]...};
    return channels;
}

}  // namespace

// The empty pose is ten zeros that only hold the place of the first points. The `true` makes
// `Capture` overwrite them before the curve is used.
TransformAction::TransformAction(TargetRef target, float duration, Vector3 position, Vector3 scale, Quaternion rotation)
    : TransformAction(std::move(target), duration, Through(Pose(), PoseOf(position, scale, rotation)), true) {}

TransformAction::TransformAction(TargetRef target, float duration, Point to)
    : TransformAction(std::move(target), duration, to.Position(), to.LocalScale(), to.Rotation()) {}

TransformAction::TransformAction(TargetRef target, float duration, Point from, Point to)
    : TransformAction(std::move(target), duration, Through(PoseOf(from), PoseOf(to)), false) {}

TransformAction::TransformAction(TargetRef target, float duration, Point from, Point control, Point to)
    : TransformAction(std::move(target), duration, Through(PoseOf(from), PoseOf(control), PoseOf(to)), false) {}

TransformAction::TransformAction(TargetRef target, float duration, Point from, Point control1, Point control2, Point to)
    : TransformAction(std::move(target), duration,
                      Through(PoseOf(from), PoseOf(control1), PoseOf(control2), PoseOf(to)), false) {}

TransformAction::TransformAction(TargetRef target, float duration, Channels controlPoints, bool updateFirstPoint)
    : Tween(std::move(target), duration, std::move(controlPoints)), updateFirstPoint(updateFirstPoint) {
    // `Capture` and `ApplyTo` index ten channels without a check of their own, so a wrong count
    // has to be caught here.
    RequireChannels({ChannelCount}, "A transform tween needs 10 control point arrays.");
}

void TransformAction::Capture(Motor::Transform& target) {
    if (!updateFirstPoint)
        return;
    const Pose live = PoseOf(target);
    // Only the first points change, so the later ones stay where they were set however the target
    // has moved since.
    for (std::size_t index = 0; index < ChannelCount; ++index)
        ControlPoints[index].front() = live[index];
}

void TransformAction::ApplyTo(Motor::Transform& target, Values values) {
    target.SetPosition({values[0], values[1], values[2]});
    target.SetLocalScale({values[3], values[4], values[5]});
    // The four parts are blended one by one, so they need not form a usable rotation: w going from
    // 1 to -1 passes through 0. Without a result the target keeps its rotation, while position and
    // scale still move.
    if (const auto rotation = RotationAction::RotationFrom(values.last(4)))
        target.SetRotation(*rotation);
}

DurationActionPtr TransformActionExtensions::AnimateTo(TransformAction::TargetRef target, float duration,
                                                       const Motor::Transform& to) {
    return std::make_shared<TransformAction>(std::move(target), duration, to);
}

}  // namespace Zarel::Ui
