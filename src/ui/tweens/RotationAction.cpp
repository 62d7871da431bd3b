/*
 * Turns an object by blending quaternions as four plain channels. MakeControlPoints splits the
 * rotations into channels, Capture takes the object's rotation when a run starts, and RotationFrom
 * joins the blended values into a rotation again, which ApplyTo sets. The order x, y, z, w of the
 * channels is shared by all these steps and must change in all of them together.
 */
#include "ui/tweens/RotationAction.h"

namespace Zarel::Ui {
namespace {

using Motor::Quaternion;

Quaternion AboutZ(float degrees) {
    return Motor::AngleAxis(degrees, {0, 0, 1});
}

}  // namespace

// Signs are kept as given: q and -q are the same rotation, but lead the blend along different
// ways.
BezierAction::Channels RotationAction::MakeControlPoints(const std::vector<Quaternion>& rotations) {
    Channels channels(4);
    for (const Quaternion& rotation : rotations) {
        channels[0].push_back(rotation.x);
        channels[1].push_back(rotation.y);
        channels[2].push_back(rotation.z);
        channels[3].push_back(rotation.w);
    }
    return channels;
}

std::optional<Quaternion> RotationAction::RotationFrom(Values values) {
    // Shorter than this, rounding errors would choose the direction.
    constexpr float ShortestLength = 1e-4f;
    // The constructor takes w first, while the channels keep it last.
    const Quaternion blend(values[3], values[0], values[1], values[2]);
    const float length = glm::length(blend);
    // Half way from no turn to 90 degrees about z, the blend has z 0.354 and w 0.854, so its
    // length is 0.924. Divided by that it is z 0.383 and w 0.924, a turn of 45 degrees.
    return length > ShortestLength ? std::optional(blend / length) : std::nullopt;
}

DurationActionPtr RotationAction::CreateRelativeRotation(TargetRef target, float duration, float angleOffset) {
    return CreateRelativeRotation(std::move(target), duration, AboutZ(angleOffset), Space::Local);
}

DurationActionPtr RotationAction::CreateRelativeRotation(TargetRef target, float duration, Quaternion offset,
                                                         Space space) {
    // A default quaternion is no turn, so a relative run begins at the rotation that the object
    // has.
    return std::make_shared<RotationAction>(std::move(target), duration, std::vector{Quaternion(), offset},
                                            OffsetType::Relative, space);
}

RotationAction::RotationAction(TargetRef target, float duration, float endAngle)
    : RotationAction(std::move(target), duration, AboutZ(endAngle), Space::World) {}

RotationAction::RotationAction(TargetRef target, float duration, float startAngle, float endAngle)
    : RotationAction(std::move(target), duration, AboutZ(startAngle), AboutZ(endAngle), Space::World) {}

// The first `end` only holds the place of the start until Capture puts the live rotation there.
RotationAction::RotationAction(TargetRef target, float duration, Quaternion end, Space space)
    : RotationAction(std::move(target), duration, std::vector{end, end}, OffsetType::FirstPointUnknown, space) {}

RotationAction::RotationAction(TargetRef target, float duration, Quaternion start, Quaternion end, Space space)
    : RotationAction(std::move(target), duration, std::vector{start, end}, OffsetType::Absolute, space) {}

RotationAction::RotationAction(TargetRef target, float duration, const std::vector<Quaternion>& controlPoints,
                               OffsetType offsetType, Space space)
    : Tween(std::move(target), duration, MakeControlPoints(controlPoints)), offsetType(offsetType), space(space) {}

// Reads in the space that ApplyTo writes in. Only a relative run sets the origin; for the others
// it has to stay no turn.
void RotationAction::Capture(Motor::Transform& target) {
    const Quaternion live = space == Space::Local ? target.LocalRotation() : target.Rotation();
    if (offsetType == OffsetType::Relative)
        origin = live;
    else if (offsetType == OffsetType::FirstPointUnknown)
        SetFirstPoint({live.x, live.y, live.z, live.w});
}

void RotationAction::ApplyTo(Motor::Transform& target, Values values) {
    const auto rotation = RotationFrom(values);
    // Where the blend has no direction, the object keeps the rotation of the step before.
    if (!rotation)
        return;
    // The offset stands on the left, so it turns about the axes of the parent or the world, not
    // about the object's own.
    if (space == Space::Local)
        target.SetLocalRotation(*rotation * origin);
    else
        target.SetRotation(*rotation * origin);
}

DurationActionPtr RotationActionExtensions::RotateTo(RotationAction::TargetRef target, float duration,
                                                     Quaternion rotation, Space space) {
    return std::make_shared<RotationAction>(std::move(target), duration, rotation, space);
}

DurationActionPtr RotationActionExtensions::RotateBy(RotationAction::TargetRef target, float duration,
                                                     Quaternion amount, Space space) {
    return RotationAction::CreateRelativeRotation(std::move(target), duration, amount, space);
}

}  // namespace Zarel::Ui
