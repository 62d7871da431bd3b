#pragma once

#include <span>

namespace Zarel::Ui {

/// The one-dimensional Bezier curve with these control values, of which there is at least one, at `t`. At 0 and at 1 it
/// is exactly the first and the last of them.
float EvaluateBezier(std::span<const float> points, float t);

}  // namespace Zarel::Ui
