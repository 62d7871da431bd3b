#include "foundation/numbers/MathUtilities.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/Services.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Zarel::Util::MathUtilities {
namespace {

using Base::WrappingAdd;
using Base::WrappingMultiply;
using Base::WrappingSubtract;

constexpr int LargestFactorial = 12;

/// The polar method makes its numbers in pairs.
struct SpareNormal {
    std::optional<float> Value;
};

}  // namespace

bool IsPowerOfTwo(int i) {
    return (i & WrappingSubtract(i, 1)) == 0;
}

int Factorial(int n) {
    if (n < 0 || n > LargestFactorial)
        throw Base::RangeError("n must lie between 0 and 12");
    return n == 0 ? 1 : n * Factorial(n - 1);
}

int Binomial(int n, int k) {
    const std::int64_t smaller = std::min<std::int64_t>(k, std::int64_t{n} - k);
    if (smaller < 0 || smaller > LargestFactorial)
        throw Base::RangeError("The smaller of k and n - k must lie between 0 and 12");

    // Each partial result is itself a binomial coefficient, so every division is exact.
    int result = 1;
    for (std::int64_t i = 1; i <= smaller; ++i)
        result = Base::Narrow<int>(result * (n - smaller + i) / i);
    return result;
}

int NaturalSum(int max) {
    return static_cast<int>(max * (std::int64_t{max} + 1) / 2);
}

int NaturalSum(int min, int max) {
    return WrappingAdd(WrappingSubtract(NaturalSum(max), NaturalSum(min)), min);
}

int Sum(int min, int stepCount, int step) {
    if (stepCount <= 0)
        return min;
    return WrappingAdd(WrappingMultiply(min, WrappingAdd(stepCount, 1)), WrappingMultiply(step, NaturalSum(stepCount)));
}

int TriangleNumberIndex(int n) {
    return Base::TruncateSaturating((std::sqrt(static_cast<float>(8 * std::int64_t{n} + 1)) - 1) * 0.5f);
}

double RoundMultiple(double m, double divisorAndMultiplicand) {
    return Base::RoundHalfToEven(m / divisorAndMultiplicand) * divisorAndMultiplicand;
}

float TweenTime(float currentTime, float tweeningPower) {
    const float t = 2 * currentTime;
    return 0.5f * (t < 1 ? std::pow(t, tweeningPower) : 2 - std::pow(2 - t, tweeningPower));
}

QuadraticRoots FindQuadraticRoots(float a, float b, float c) {
    float discriminant = b * b - 4 * a * c;
    if (Motor::Approximately(discriminant, 0.0f))
        discriminant = 0;
    if (discriminant < 0)
        return {0, NAN, NAN};

    const float root = std::sqrt(discriminant);
    const auto [low, high] = std::minmax({(-b - root) / (2 * a), (root - b) / (2 * a)});
    return {discriminant == 0 ? 1 : 2, low, high};
}

float RandomNormal() {
    std::optional<float>& spare = Base::Services::Get<SpareNormal>().Value;
    if (spare)
        return *std::exchange(spare, std::nullopt);

    while (true) {
        const float u = 2 * Motor::Random::Value() - 1;
        const float v = 2 * Motor::Random::Value() - 1;
        if (const float s = u * u + v * v; s > 0 && s < 1) {
            const float scale = std::sqrt(-2 * std::log(s) / s);
            spare = v * scale;
            return u * scale;
        }
    }
}

double Gamma(double x) {
    return x > 0 ? std::tgamma(x) : NAN;
}

double LogGamma(double x) {
    int sign = 0;  // std::lgamma would keep this in a global.
    return x > 0 ? lgamma_r(x, &sign) : NAN;
}

}  // namespace Zarel::Util::MathUtilities
