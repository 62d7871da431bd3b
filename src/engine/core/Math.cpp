/*
 * Supplies the arithmetic for numbers, vectors and rotations that is too long for the header. The
 * Vector2 overloads go through Vector3 with z at 0, and normalising gives a neutral value where
 * dividing by the length would be meaningless. FromEuler builds on AngleAxis, and ToEuler undoes
 * it in double precision.
 */
#include "engine/core/Math.h"

#include <glm/ext/quaternion_double.hpp>
#include <glm/ext/quaternion_geometric.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Motor {
namespace {

constexpr float Negligible = 1e-5f;

// Maps -90 to 270, while -0.0005 becomes 0.
float ToPositiveDegrees(double radians) {
    // Rounding leaves an angle of zero a hair below it, which must not read as a full turn.
    const auto degrees = static_cast<float>(radians * 180 / std::numbers::pi);
    return degrees < -1e-3f ? degrees + 360 : std::max(0.0f, degrees);
}

}  // namespace

Quaternion Lerp(Quaternion from, Quaternion to, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means that the
    // negated one is nearer.
    const Quaternion nearer = glm::dot(from, to) < 0 ? -to : to;
    return Normalized(LerpUnclamped(from, nearer, Clamp01(t)));
}

float InverseLerp(float from, float to, float value) {
    // Reversed ends work too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float Repeat(float value, float length) {
    // Flooring wraps negative values upwards: -1 with length 3 gives -1 + 3 = 2. The clamp catches
    // rounding at the ends.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // The comparison is strict, so two zeros need a tolerance above zero to count as equal.
    return std::abs(b - a) < std::max(tolerance, 8 * std::numeric_limits<float>::denorm_min());
}

bool Approximately(Vector2 a, Vector2 b) {
    return Approximately(Vector3(a, 0), Vector3(b, 0));
}

bool Approximately(Vector3 a, Vector3 b) {
    return glm::dot(a - b, a - b) < Negligible * Negligible;
}

bool Approximately(Quaternion a, Quaternion b) {
    // Holds for unit quaternions only, as the dot product grows with their lengths.
    return std::abs(glm::dot(a, b)) > 0.999999f;
}

Vector2 Normalized(Vector2 vector) {
    return Normalized(Vector3(vector, 0));
}

Vector3 Normalized(Vector3 vector) {
    const float length = glm::length(vector);
    return length > Negligible ? vector / length : Vector3();
}

Quaternion Normalized(Quaternion rotation) {
    const float length = glm::length(rotation);
    return length > Negligible ? rotation / length : Quaternion();
}

Vector3 Reciprocal(Vector3 scale) {
    const auto invert = [](float factor) { return std::abs(factor) > 1e-9f ? 1 / factor : 0; };
    return {invert(scale.x), invert(scale.y), invert(scale.z)};
}

Quaternion FromEuler(Vector3 degrees) {
    // The rightmost factor acts first, and ToEuler relies on this order.
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) * AngleAxis(degrees.z, {0, 0, 1});
}

Quaternion FromEuler(float x, float y, float z) {
    return FromEuler({x, y, z});
}

Vector3 ToEuler(Quaternion rotation) {
    const glm::dquat q = glm::normalize(glm::dquat(rotation));
    // The arcsine of this gives x between -90 and 90, so a turn of 330 degrees or of -30 reads
    // back as 330.
    const double sineOfX = 2 * (q.w * q.x - q.y * q.z);
    if (std::abs(sineOfX) > 0.9999999) {
        // Looking straight up or down, the turns about y and z are one and the same; y takes all of it.
        const double y = std::atan2(2 * (q.w * q.y - q.x * q.z), 1 - 2 * (q.y * q.y + q.z * q.z));
        return {sineOfX > 0 ? 90 : 270, ToPositiveDegrees(y), 0};
    }
    return {ToPositiveDegrees(std::asin(sineOfX)),
            ToPositiveDegrees(std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y))),
            ToPositiveDegrees(std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z)))};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    // A quaternion holds the cosine and sine of half the angle: 90 degrees about y gives w and y
    // of about 0.707. A zero axis ends as no rotation.
    const float half = degrees * DegreesToRadians / 2;
    return Normalized(Quaternion(std::cos(half), Normalized(axis) * std::sin(half)));
}

}  // namespace Motor
