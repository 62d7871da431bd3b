#include "ui/actions/BezierCurve.h"

#include "foundation/numbers/MathUtilities.h"

#include <cmath>
#include <optional>

namespace Zarel::Ui {
namespace {

std::optional<float> ClosedForm(std::span<const float> points, float t) {
    const float rest = 1 - t;
    switch (points.size()) {
    case 1: return points[0];
    case 2: return t == 1 ? points[1] : points[0] + (points[1] - points[0]) * t;
    case 3: return rest * rest * points[0] + 2 * rest * t * points[1] + t * t * points[2];
    default: return std::nullopt;
    }
}

int Degree(std::span<const float> points) {
    return static_cast<int>(points.size()) - 1;
}

}  // namespace

float EvaluateBezier(std::span<const float> points, float t) {
    if (const auto value = ClosedForm(points, t))
        return *value;
    const int degree = Degree(points);
    float sum = 0;
    for (int i = 0; const float point : points) {
        const auto before = static_cast<float>(std::pow(static_cast<double>(1 - t), degree - i));
        const auto after = static_cast<float>(std::pow(static_cast<double>(t), i));
        sum += before * after * static_cast<float>(Util::MathUtilities::Binomial(degree, i)) * point;
        ++i;
    }
    return sum;
}

float EvaluateTimeCurve(std::span<const float> points, float t) {
    if (const auto value = ClosedForm(points, t))
        return *value;
    const int degree = Degree(points);
    float sum = 0;
    for (int i = 0; const float point : points) {
        const float after = std::pow(t, static_cast<float>(i));
        const float before = std::pow(1 - t, static_cast<float>(degree - i));
        sum += after * before * static_cast<float>(Util::MathUtilities::Binomial(degree, i)) * point;
        ++i;
    }
    return sum;
}

}  // namespace Zarel::Ui
