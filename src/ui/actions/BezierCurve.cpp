#include "ui/actions/BezierCurve.h"

#include "foundation/numbers/MathUtilities.h"

#include <cmath>

namespace Zarel::Ui {
namespace {

float Bernstein(std::span<const float> points, float t) {
    const int degree = static_cast<int>(points.size()) - 1;
    float sum = 0;
    for (int i = 0; const float point : points) {
        const double weight = std::pow(1 - t, degree - i) * std::pow(t, i) * Util::MathUtilities::Binomial(degree, i);
        sum += static_cast<float>(weight) * point;
        ++i;
    }
    return sum;
}

}  // namespace

float EvaluateBezier(std::span<const float> points, float t) {
    const float rest = 1 - t;
    switch (points.size()) {
    case 1: return points[0];
    case 2: return t == 1 ? points[1] : points[0] + (points[1] - points[0]) * t;
    case 3: return rest * rest * points[0] + 2 * rest * t * points[1] + t * t * points[2];
    default: return Bernstein(points, t);
    }
}

}  // namespace Zarel::Ui
