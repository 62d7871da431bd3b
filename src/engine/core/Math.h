#pragma once

#include "base/reflection/Forward.h"

#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>

// Space has x to the right, y upwards and z away from the viewer. Angles are in degrees.
namespace Motor {

// The build has GLM initialise these: vectors to zero, quaternions to no rotation. `==` on them is exact.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  ///< Constructed as (w, x, y, z).

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float DegreesToRadians = Pi / 180;
inline constexpr float RadiansToDegrees = 180 / Pi;

constexpr float Clamp01(float value) {
    return value < 0 ? 0 : value > 1 ? 1 : value;
}

/// Unlike `std::clamp`, defined for reversed bounds: `low` is tested first.
template <class Number>
constexpr Number Clamp(Number value, Number low, Number high) {
    return value < low ? low : value > high ? high : value;
}

/// For numbers, vectors and colours.
template <class Value>
constexpr Value LerpUnclamped(Value from, Value to, float t) {
    return from + (to - from) * t;
}

/// With `t` held to 0..1.
template <class Value>
constexpr Value Lerp(Value from, Value to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Component by component along the shorter arc, then normalised.
Quaternion Lerp(Quaternion from, Quaternion to, float t);

/// Where `value` lies between the two, held to 0..1; 0 if they are equal.
float InverseLerp(float from, float to, float value);

/// Wraps `value` into 0..length.
float Repeat(float value, float length);

/// Equal to about six digits.
bool Approximately(float a, float b);

/// Less than 1e-5 apart.
bool Approximately(Vector2 a, Vector2 b);
bool Approximately(Vector3 a, Vector3 b);

/// The same rotation, whatever the sign.
bool Approximately(Quaternion a, Quaternion b);

/// Zero for a vector too short to have a direction.
Vector2 Normalized(Vector2 vector);
Vector3 Normalized(Vector3 vector);

/// No rotation for a quaternion of zero length.
Quaternion Normalized(Quaternion rotation);

/// 1 / each component, and 0 for a component of 0.
Vector3 Reciprocal(Vector3 scale);

/// Turns about z, then x, then y.
Quaternion FromEuler(Vector3 degrees);
Quaternion FromEuler(float x, float y, float z);

/// Each angle from 0 up to but not including 360.
Vector3 ToEuler(Quaternion rotation);

Quaternion AngleAxis(float degrees, Vector3 axis);

}  // namespace Motor

// Reflection finds a type's description in that type's namespace.
namespace glm {

void Describe(Base::TypeBuilder<vec2>& type);
void Describe(Base::TypeBuilder<vec3>& type);
void Describe(Base::TypeBuilder<vec4>& type);
void Describe(Base::TypeBuilder<quat>& type);

}  // namespace glm
