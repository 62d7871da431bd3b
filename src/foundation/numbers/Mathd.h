#pragma once

#include "base/Arithmetic.h"

#include <cmath>

/// The engine's scalar helpers in double precision.
namespace Zarel::Util::Mathd {

/// NaN passes through.
constexpr double Clamp(double value, double min, double max) {
    return value < min ? min : value > max ? max : value;
}

constexpr double Clamp01(double value) {
    return Clamp(value, 0, 1);
}

constexpr double Lerp(double from, double to, double t) {
    return from + (to - from) * Clamp01(t);
}

constexpr double InverseLerp(double from, double to, double value) {
    return Clamp01((value - from) / (to - from));
}

inline double Repeat(double t, double length) {
    return t - std::floor(t / length) * length;
}

/// Bounces between 0 and `length` as t grows.
inline double PingPong(double t, double length) {
    const double along = Repeat(t, 2 * length);
    return along <= length ? along : 2 * length - along;
}

/// Halves go to the even number. Stops at the ends of the range.
inline int RoundToInt(double d) {
    return Base::RoundSaturating(d);
}

}  // namespace Zarel::Util::Mathd
