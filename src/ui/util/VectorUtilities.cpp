/*
 * Tests points against view frustums, measures and intersects lines, and parses numbers and
 * vectors leniently. `TryParse` splits a text into pieces and hands each to `TryParseFloat`, which
 * peels off currency and sign marks before the plain number is parsed. Parallel lines and
 * unreadable texts give an empty optional.
 */
#include "ui/util/VectorUtilities.h"

#include "base/text/Numbers.h"
#include "base/text/Text.h"
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/quaternion_common.hpp>

namespace Zarel::Util::VectorUtilities {
namespace {

using Motor::Vector2;
using Motor::Vector3;

// Both ends are exclusive, so a point exactly on a frustum's edge counts as outside.
bool Between(float low, float value, float high) {
    return low < value && value < high;
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Takes the two off the ends of the text, with the white space they leave, if both are there.
bool Strip(std::string_view& text, std::string_view prefix, std::string_view suffix) {
    // On a mismatch the text stays untouched, which lets callers chain attempts with `||`. The
    // size check keeps prefix and suffix from overlapping.
    if (text.size() < prefix.size() + suffix.size() || !text.starts_with(prefix) || !text.ends_with(suffix))
        return false;
    text = Base::Trim(text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()));
    return true;
}

bool StripCurrency(std::string_view& text) {
    return Strip(text, "¤", "") || Strip(text, "", "¤");
}

std::optional<float> StripSign(std::string_view& text) {
    if (Strip(text, "(", ")") || Strip(text, "-", "") || Strip(text, "", "-"))
        return -1.0f;
    if (Strip(text, "+", "") || Strip(text, "", "+"))
        return 1.0f;
    return std::nullopt;
}

}  // namespace

bool IsInCameraFrustum(Vector3 point, const Motor::Camera& camera) {
    const Vector3 seen = camera.WorldToViewportPoint(point);
    return Between(0, seen.x, 1) && Between(0, seen.y, 1) && Between(camera.NearClipPlane, seen.z, camera.FarClipPlane);
}

bool IsInFrustum(Vector3 point, Vector3 frustumPosition, Motor::Quaternion frustumRotation, Vector3 frustumScale,
                 const Frustum& frustum) {
    // Undoes position, rotation and scale in that order, which leaves the point in the frustum's
    // own space, with z as the depth.
    const Vector3 local = Motor::Reciprocal(frustumScale) * (glm::inverse(frustumRotation) * (point - frustumPosition));
    // `Fov` is the full vertical angle in degrees: at 90 and a depth of 10, the half height is 10,
    // and an aspect ratio of 2 makes the half width 20.
    const float halfHeight = local.z * std::tan(frustum.Fov * Motor::DegreesToRadians / 2);
    return Between(frustum.NearPlane, local.z, frustum.FarPlane) && std::abs(local.y) < halfHeight &&
           std::abs(local.x) < halfHeight * frustum.AspectRatio;
}

float DistanceFromPointToSegment(Vector3 start, Vector3 end, Vector3 point) {
    const Vector3 direction = Motor::Normalized(end - start);
    // The clamp keeps the nearest point on the segment. From (0,0,0) to (10,0,0), the point
    // (13,4,0) projects to 13, is held at 10, and lies 5 away.
    const float along = Motor::Clamp(glm::dot(point - start, direction), 0.0f, glm::distance(start, end));
    return glm::distance(start + direction * along, point);
}

std::optional<Vector2> FindIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
    const float denominator = Cross(p1 - p2, p3 - p4);
    if (Motor::Approximately(denominator, 0.0f))
        return std::nullopt;
    // Treats both pairs as endless lines, so the result may lie beyond the given points.
    // (0,0)-(2,2) and (0,2)-(2,0) give (-8,-8) / -8, which is (1,1).
    return (Cross(p1, p2) * (p3 - p4) - (p1 - p2) * Cross(p3, p4)) / denominator;
}

template <class Vector>
std::optional<Vector> TryParse(std::string_view text) {
    std::string blanked(text);
    // Commas only separate here, so "1,2" is two numbers. Surplus pieces are ignored: "1 2 3" read
    // as a `Vector2` is (1,2).
    std::ranges::replace(blanked, ',', ' ');
    const auto pieces = Base::Split(blanked, ' ', Base::EmptyPieces::Drop);
    if (std::ssize(pieces) < Vector::length())
        return std::nullopt;

    Vector vector;
    for (int axis = 0; axis < Vector::length(); ++axis) {
        const auto component = TryParseFloat(pieces[static_cast<std::size_t>(axis)]);
        if (!component)
            return std::nullopt;
        vector[axis] = *component;
    }
    return vector;
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here.
template std::optional<Vector2> TryParse(std::string_view);
template std::optional<Vector3> TryParse(std::string_view);

std::optional<float> TryParseFloat(std::string_view text) {
    text = Base::Trim(text);
    // The currency mark may stand outside the sign or inside it, as in "¤-5" and "(¤5)", but is
    // taken off only once.
    const bool hadCurrency = StripCurrency(text);
    const float sign = StripSign(text).value_or(1);
    if (!hadCurrency)
        StripCurrency(text);
    // A second sign is refused, so "-(5)" is no number rather than 5 or -5.
    if (StripSign(text))
        return std::nullopt;

    const auto magnitude = Base::TryParse<float>(text);
    return magnitude ? std::optional(sign * *magnitude) : std::nullopt;
}

bool CompareEquality(Vector3 a, Vector3 b, float precision) {
    // Compares the squared distance, so a precision of 0.01 accepts points less than 0.1 apart.
    return glm::dot(a - b, a - b) < precision;
}

}  // namespace Zarel::Util::VectorUtilities
