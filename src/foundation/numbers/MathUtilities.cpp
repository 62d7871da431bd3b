/*
 * Offers integer combinatorics and sums, rounding and easing, quadratic roots, normal random
 * numbers and the gamma function. The functions keep no state except RandomNormal, which stores a
 * spare value in Base::Services. Gamma and LogGamma call each other, split at 12 so that neither
 * call comes back. Arguments out of range raise RangeError in Factorial and Binomial, while the
 * gamma functions answer NaN.
 */
#include "foundation/numbers/MathUtilities.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/Services.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Zarel::Util::MathUtilities {
namespace {

using Base::WrappingAdd;
using Base::WrappingMultiply;
using Base::WrappingSubtract;

// 12! is 479001600 and fits an int; 13! is 6227020800 and does not.
constexpr int LargestFactorial = 12;

/// The polar method makes its numbers in pairs.
struct SpareNormal {
    std::optional<float> Value;
};

}  // namespace

// 8 & 7 is 0, whereas 6 & 5 is 4. Zero passes too, and so does the smallest int, because the
// subtraction wraps.
bool IsPowerOfTwo(int i) {
    return (i & WrappingSubtract(i, 1)) == 0;
}

int Factorial(int n) {
    if (n < 0 || n > LargestFactorial)
        throw Base::RangeError("n must lie between 0 and 12");
    return n == 0 ? 1 : n * Factorial(n - 1);
}

int Binomial(int n, int k) {
    // Choosing k or n - k gives the same result, so the shorter loop is used. The subtraction is
    // done in 64 bits, where it cannot overflow.
    const std::int64_t smaller = std::min<std::int64_t>(k, std::int64_t{n} - k);
    if (smaller < 0 || smaller > LargestFactorial)
        throw Base::RangeError("The smaller of k and n - k must lie between 0 and 12");

    // Each partial result is itself a binomial coefficient, so every division is exact.
    int result = 1;
    // For n = 5 and k = 3, smaller is 2 and the result goes 1, 4, 10.
    for (std::int64_t i = 1; i <= smaller; ++i)
        result = Base::Narrow<int>(result * (n - smaller + i) / i);
    return result;
}

int NaturalSum(int max) {
    return static_cast<int>(max * (std::int64_t{max} + 1) / 2);
}

// Adding min puts back the lower bound that the subtraction took away: from 3 to 5 this is 15 - 6
// + 3 = 12.
int NaturalSum(int min, int max) {
    return WrappingAdd(WrappingSubtract(NaturalSum(max), NaturalSum(min)), min);
}

// Adds stepCount + 1 terms, starting with min itself. For min 2, three steps of 5, that is 2 * 4 +
// 5 * 6 = 38, or 2 + 7 + 12 + 17.
int Sum(int min, int stepCount, int step) {
    if (stepCount <= 0)
        return min;
    return WrappingAdd(WrappingMultiply(min, WrappingAdd(stepCount, 1)), WrappingMultiply(step, NaturalSum(stepCount)));
}

// Inverts k(k + 1) / 2 and cuts off the fraction: 7 gives 3, since 6 is the third triangle number
// and 10 the fourth.
int TriangleNumberIndex(int n) {
    return Base::TruncateSaturating((std::sqrt(static_cast<float>(8 * std::int64_t{n} + 1)) - 1) * 0.5f);
}

// Halves go to the even multiple: with a divisor of 2, 5 becomes 4 and 7 becomes 8.
double RoundMultiple(double m, double divisorAndMultiplicand) {
    return Base::RoundHalfToEven(m / divisorAndMultiplicand) * divisorAndMultiplicand;
}

float TweenTime(float currentTime, float tweeningPower) {
    const float t = 2 * currentTime;
    return 0.5f * (t < 1 ? std::pow(t, tweeningPower) : 2 - std::pow(2 - t, tweeningPower));
}

QuadraticRoots FindQuadraticRoots(float a, float b, float c) {
    float discriminant = b * b - 4 * a * c;
    // Rounding can leave a double root slightly off zero on either side; snapping it to 0 reports
    // one root instead of two or none.
    if (Motor::Approximately(discriminant, 0.0f))
        discriminant = 0;
    if (discriminant < 0)
        return {0, NAN, NAN};

    const float root = std::sqrt(discriminant);
    // A negative a swaps which quotient is smaller, so they are sorted here.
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
        // Points outside the unit circle are drawn again to keep the direction uniform, and s = 0
        // is refused because the logarithm and the division need a positive value.
        if (const float s = u * u + v * v; s > 0 && s < 1) {
            const float scale = std::sqrt(-2 * std::log(s) / s);
            spare = v * scale;
            return u * scale;
        }
    }
}

namespace {

// W. J. Cody's rational approximation of Gamma on (1, 2), as his SPECFUN routine gives it.
constexpr std::array<double, 8> GammaNumerator{-1.71618513886549492533811E+0, 2.47656508055759199108314E+1,
                                               -3.79804256470945635097577E+2, 6.29331155312818442661052E+2,
                                               8.66966202790413211295064E+2,  -3.14512729688483675254357E+4,
                                               -3.61444134186911729807069E+4, 6.64561438202405440627855E+4};
constexpr std::array<double, 8> GammaDenominator{-3.08402300119738975254353E+1, 3.15350626979604161529144E+2,
                                                 -1.01515636749021914166146E+3, -3.10777167157231109440444E+3,
                                                 2.25381184209801510330112E+4,  4.75584627752788110767815E+3,
                                                 -1.34659959864969306392456E+5, -1.15132259675553483497211E+5};

}  // namespace

double Gamma(double x) {
    constexpr double EulerGamma = 0.5772156649015329;
    constexpr double LargestFinite = 171.624;
    // Written as a negation so that NaN is caught as well.
    if (!(x > 0))
        return NAN;
    if (x < 0.001)
        return 1 / (x * (1 + EulerGamma * x));
    if (x >= 12)
        return x > LargestFinite ? INFINITY : std::exp(LogGamma(x));

    // Gamma(y) for y in [1, 2), then the recurrence Gamma(y + 1) = y Gamma(y) up or down to x.
    const bool belowOne = x < 1;
    // For x = 4.5, steps is 3 and y is 1.5; the last loop then multiplies Gamma(1.5) by 1.5, 2.5
    // and 3.5. For x = 0.5, y is also 1.5 and the result is divided by 0.5 instead.
    const int steps = belowOne ? 0 : static_cast<int>(std::floor(x)) - 1;
    double y = belowOne ? x + 1 : x - steps;
    const double z = y - 1;
    double numerator = 0;
    double denominator = 1;
    // Evaluates both polynomials together by Horner's scheme.
    for (std::size_t i = 0; i < GammaNumerator.size(); ++i) {
        numerator = (numerator + GammaNumerator[i]) * z;
        denominator = denominator * z + GammaDenominator[i];
    }
    double result = numerator / denominator + 1;
    if (belowOne)
        return result / x;
    for (int i = 0; i < steps; ++i)
        result *= y++;
    return result;
}

double LogGamma(double x) {
    // B(2i + 2) / ((2i + 2)(2i + 1)), the coefficients of Stirling's series.
    constexpr std::array<double, 8> Stirling{1.0 / 12,   -1.0 / 360,      1.0 / 1260, -1.0 / 1680,
                                             1.0 / 1188, -691.0 / 360360, 1.0 / 156,  -3617.0 / 122400};
    constexpr double HalfLogTwoPi = 0.9189385332046728;
    if (!(x > 0))
        return NAN;
    // Stirling's series is accurate only for large x, so smaller values take the logarithm of
    // Gamma.
    if (x < 12)
        return std::log(std::fabs(Gamma(x)));
    const double w = 1 / (x * x);
    double sum = Stirling.back();
    // Horner's scheme in 1 / x², from the last coefficient down to the first; the index is tested
    // before it is decremented, so the unsigned counter stops properly at 0.
    for (std::size_t i = Stirling.size() - 1; i-- > 0;)
        sum = sum * w + Stirling[i];
    return (x - 0.5) * std::log(x) - x + HalfLogTwoPi + sum / x;
}

}  // namespace Zarel::Util::MathUtilities
