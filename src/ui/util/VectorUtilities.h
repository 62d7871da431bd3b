#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string_view>

namespace Motor {
class Camera;
}

namespace Zarel::Util {

/// The shape of a perspective view. Like a camera it looks along its z axis.
struct Frustum {
    float Fov;  ///< From top to bottom, in degrees.
    float AspectRatio;
    float NearPlane;
    float FarPlane;
};

namespace VectorUtilities {

/// A point on the boundary is outside.
bool IsInCameraFrustum(Motor::Vector3 point, const Motor::Camera& camera);
bool IsInFrustum(Motor::Vector3 point, Motor::Vector3 frustumPosition, Motor::Quaternion frustumRotation,
                 Motor::Vector3 frustumScale, const Frustum& frustum);

float DistanceFromPointToSegment(Motor::Vector3 start, Motor::Vector3 end, Motor::Vector3 point);

/// Where the line through `p1` and `p2` meets that through `p3` and `p4`. None if they are parallel.
std::optional<Motor::Vector2> FindIntersection(Motor::Vector2 p1, Motor::Vector2 p2, Motor::Vector2 p3,
                                               Motor::Vector2 p4);

/// Reads a `Vector2` or a `Vector3` from numbers between commas and blanks. Further pieces are ignored.
template <class Vector>
std::optional<Vector> TryParse(std::string_view text);

/// As `Base::TryParse`, and also "(5)" and "5-" for -5, and a "¤" at either end.
std::optional<float> TryParseFloat(std::string_view text);

/// A quarter turn clockwise.
inline Motor::Vector2 Perpendicular(Motor::Vector2 vector) {
    return {vector.y, -vector.x};
}

/// Whether the square of the distance is below `precision`.
bool CompareEquality(Motor::Vector3 a, Motor::Vector3 b, float precision);

inline Motor::Vector3 Clamp01(Motor::Vector3 point) {
    return {Motor::Clamp01(point.x), Motor::Clamp01(point.y), Motor::Clamp01(point.z)};
}

inline Motor::Vector2 Clamp01(Motor::Vector2 point) {
    return {Motor::Clamp01(point.x), Motor::Clamp01(point.y)};
}

}  // namespace VectorUtilities
}  // namespace Zarel::Util
