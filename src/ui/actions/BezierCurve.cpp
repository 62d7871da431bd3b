/*
 * Evaluates a Bezier curve of any degree at t, with short forms for up to three points and the
 * Bernstein sum beyond that. The two public functions differ only in the precision of the powers
 * in that sum, so up to three points they give the same result.
 */
#include "ui/actions/BezierCurve.h"

#include "foundation/numbers/MathUtilities.h"

#include <cmath>

namespace Zarel::Ui {
namespace {

/// The sum is always in single precision; `Power` is the precision of the powers in it.
template <class Power>
float Evaluate(std::span<const float> points, float t) {
    const float rest = 1 - t;
    switch (points.size()) {
    case 1: return points[0];
    // At t = 1 the end point is returned as it is, because the formula may round: from 1e8 to 1 it
    // would give 0 in single precision.
    case 2: return t == 1 ? points[1] : points[0] + (points[1] - points[0]) * t;
    case 3: return rest * rest * points[0] + 2 * rest * t * points[1] + t * t * points[2];
    default: break;
    }

    const auto power = [](float base, int exponent) {
        return static_cast<float>(std::pow(static_cast<Power>(base), static_cast<Power>(exponent)));
    };
    // Four points at t = 0.5 get the weights 0.125, 0.375, 0.375 and 0.125. At t = 0 or 1 one
    // factor is pow(0, 0), which is 1, so the curve meets its end points. Without points the loop
    // does not run and the result is 0.
    const int degree = static_cast<int>(points.size()) - 1;
    float sum = 0;
    for (int i = 0; const float point : points) {
        sum += power(rest, degree - i) * power(t, i) * static_cast<float>(Util::MathUtilities::Binomial(degree, i)) *
               point;
        ++i;
    }
    return sum;
}

}  // namespace

float EvaluateBezier(std::span<const float> points, float t) {
    return Evaluate<double>(points, t);
}

float EvaluateTimeCurve(std::span<const float> points, float t) {
    return Evaluate<float>(points, t);
}

}  // namespace Zarel::Ui
