#pragma once

#include <span>

namespace Zarel::Ui {

// A one-dimensional Bezier curve with these control values, of which there is at least one, at `t`. At 0 and at 1 it
// is exactly the first and the last of them. Curves of up to three values are evaluated in closed form; longer ones
// differ only in the precision of their powers, which the two callers are known by.

/// For tweens: the powers are taken in double precision, then the sum in single.
float EvaluateBezier(std::span<const float> points, float t);

/// For eased time: everything in single precision.
float EvaluateTimeCurve(std::span<const float> points, float t);

}  // namespace Zarel::Ui
