/*
 * Checks random numbers, integer and real mathematics and the printing of values. Exact results
 * are compared with fixed numbers or with Python, which works the same algorithm independently.
 * Random distributions are judged by counts and averages over many draws, with margins wide enough
 * for chance. Limits, such as overflow, NaN and empty ranges, are tested beside the ordinary
 * cases.
 */
#include "base/Errors.h"
#include "engine/core/Random.h"
#include "foundation/StringUtil.h"
#include "foundation/numbers/JavaRandom.h"
#include "foundation/numbers/MathUtilities.h"
#include "foundation/numbers/Mathd.h"
#include "foundation/numbers/NumberUtil.h"
#include "foundation/numbers/RandomExtensionMethods.h"
#include "support/foundation/Tools.h"

#include <fmt/core.h>

#include <gmock/gmock.h>

#include <numbers>
#include <sstream>

namespace Zarel::Util {
namespace {

using namespace MathUtilities;
using testing::FieldsAre;
using testing::IsNan;

// The expected numbers come from the published algorithm, worked in Python's unbounded integers.
TEST(JavaRandom, FollowsThePublishedAlgorithm) {
    JavaRandom random(42);
    for (const int expected : {-1170105035, 234785527, -1360544799})
        EXPECT_EQ(random.NextInt(), expected);

    // Setting the seed starts the sequence over. A long joins two 32-bit draws, so the first one
    // is the first two ints above: -1170105035 * 2^32 + 234785527.
    random.SetSeed(42);
    for (const std::int64_t expected : {-5025562857975149833, -5843495416241995736, 5694868678511409995})
        EXPECT_EQ(random.NextLong(), expected);

    // The last bound rejects about every second draw.
    const struct {
        int Seed;
        // A power of two takes the top bits of a draw: the first draw for seed 42 is 3124862261
        // unsigned, whose top four bits are 11. Other bounds use the remainder of the upper 31
        // bits, here 1562431130 % 10 = 0.
        int Bound;
        std::array<int, 5> Draws;
    } cases[] = {{42, 10, {0, 3, 8, 4, 0}},
                 {42, 16, {11, 0, 10, 0, 4}},
                 {-7, (1 << 30) + 1, {577934662, 314447087, 677675436, 184135245, 425474944}}};
    for (const auto& [seed, bound, draws] : cases) {
        random.SetSeed(seed);
        for (const int expected : draws)
            EXPECT_EQ(random.NextInt(bound), expected) << bound;
    }
    EXPECT_THROW(random.NextInt(0), Base::ArgumentError);
}

// The same algorithm as the platform's documentation gives it, worked by Python for many seeds and bounds.
TEST(JavaRandom, AgreesWithAnIndependentWorkingOfTheAlgorithm) {
    // Python's integers don't overflow, so the script masks the state to 48 bits and restores
    // signs by hand, and compares with 2**31 where 32-bit arithmetic would wrap. In Python & binds
    // tighter than ==, so the test for a power of two needs no parentheses.
    constexpr std::string_view Script = R"(
M, MASK = 0x5DEECE66D, (1 << 48) - 1
def signed(value, bits):
    value &= (1 << bits) - 1
    return value - (1 << bits) if value >> (bits - 1) else value
class Java:
    def __init__(self, seed): self.state = (seed ^ M) & MASK
    def next(self, bits):
        self.state = (self.state * M + 0xB) & MASK
        return signed(self.state >> (48 - bits), 32)
    def next_int(self, bound):
        if bound & -bound == bound:
            return (bound * self.next(31)) >> 31
        while True:
            bits = self.next(31)
            value = bits % bound
            if bits - value + bound - 1 < 2**31:
                return value
    def next_long(self):
        return signed((self.next(32) << 32) + self.next(32), 64)
words = []
for seed, bound in [(int(s), int(b)) for s, b in (line.split() for line in data.decode().splitlines())]:
    java = Java(seed)
    words += [x for _ in range(50) for x in (java.next(32), java.next_int(bound), java.next_long())]
put(" ".join(map(str, words)).encode())
)";
    // Takes in the extreme seeds, the smallest and largest bounds, and a seed equal to the
    // multiplier, which makes the starting state zero.
    const std::pair<std::int64_t, int> cases[] = {{42, 10},       {-7, (1 << 30) + 1},    {0, INT32_MAX},
                                                  {INT64_MIN, 1}, {INT64_MAX, 1 << 30},   {123456789, 3},
                                                  {-1, 1000003},  {0x5DEECE66D, 1 << 16}, {987654321987, 6}};
    std::string input;
    std::string ours;
    for (const auto& [seed, bound] : cases) {
        input += fmt::format("{} {}\n", seed, bound);
        JavaRandom random(seed);
        for (int i = 0; i < 50; ++i) {
            // Drawn into variables first because C++ doesn't fix the order in which arguments are
            // evaluated. The order has to be that of the script: int, bounded int, long.
            const int whole = random.NextInt();
            const int bounded = random.NextInt(bound);
            ours += fmt::format(" {} {} {}", whole, bounded, random.NextLong());
        }
    }
    const Base::Bytes theirs = Testing::RunPython(Script, Base::AsBytes(input));
    // Drops our leading space, which Python's join doesn't produce.
    EXPECT_EQ(Base::AsText(theirs), std::string_view(ours).substr(1));
}

TEST(RandomExtensionMethods, AWideRangeIsNotBiasedTowardsItsStart) {
    // A plain remainder would put half of the draws, not a third, into the first third of this range.
    constexpr std::int64_t Third = std::int64_t{1} << 62;
    Base::Random generator(1);
    int low = 0;
    for (int i = 0; i < 3000; ++i) {
        // The range spans 3 * 2^62 values, more than a signed 64-bit integer can count. Its first
        // third ends at -2^62, which is what the count below tests.
        const std::int64_t drawn = RandomExtensionMethods::NextLong(generator, INT64_MIN, Third);
        ASSERT_LT(drawn, Third);
        low += drawn < -Third;
    }
    // Chance moves the count by about 26, so 100 is a wide margin, yet far from the 1500 that a
    // plain remainder would give.
    EXPECT_NEAR(low, 1000, 100);
    EXPECT_THROW(RandomExtensionMethods::NextLong(generator, 5, 5), Base::ArgumentError);
}

TEST(MathUtilities, BinomialsObeyPascalsRuleBeyondWhereTheirProductsFit) {
    for (int n = 2; n <= 25; ++n)
        for (int k = 1; k < n; ++k)
            ASSERT_EQ(Binomial(n, k), Binomial(n - 1, k - 1) + Binomial(n - 1, k)) << n << " choose " << k;
    EXPECT_EQ(Binomial(18, 9), 48620);
    EXPECT_EQ(Factorial(12), 479001600);

    for (const auto& [n, k] : {std::pair{26, 13}, {3, 4}, {3, -1}, {1000, 12}})
        EXPECT_THROW(Binomial(n, k), Base::ArgumentError) << n << " choose " << k;
    // 12! is the last factorial that fits in 32 bits; 13! is 6227020800.
    EXPECT_THROW(Factorial(13), Base::ArgumentError);
}

TEST(MathUtilities, SumsSeries) {
    // The product 65535 * 65536 goes beyond a signed 32-bit integer although half of it still
    // fits.
    EXPECT_EQ(NaturalSum(65535), 2147450880);
    EXPECT_EQ(NaturalSum(-2, 4), 7);
    // The second argument counts the steps after the first term, so 3 gives four terms. A negative
    // count leaves the first term alone.
    EXPECT_EQ(Sum(5, 3, -2), 5 + 3 + 1 - 1);
    EXPECT_EQ(Sum(5, -1, 2), 5);
    // The third triangle number is 6 and the fourth is 10, so 9 still belongs to the third.
    EXPECT_EQ(TriangleNumberIndex(9), 3);
    EXPECT_EQ(TriangleNumberIndex(10), 4);
}

TEST(MathUtilities, RoundsHalvesToEvenAndEasesSymmetrically) {
    // 7.5 / 5 is 1.5 and goes to 2, while -12.5 / 5 is -2.5 and goes to -2: both halves end at the
    // even multiple.
    EXPECT_EQ(RoundMultiple(7.5, 5), 10);
    EXPECT_EQ(RoundMultiple(-12.5, 5), -10);
    EXPECT_EQ(Mathd::RoundToInt(2.5), 2);
    // The first half is (2 * 0.25)^2 / 2 = 0.125, and the second mirrors it as 1 - 0.125.
    EXPECT_EQ(TweenTime(0.25f, 2), 0.125f);
    EXPECT_EQ(TweenTime(0.75f, 2), 0.875f);
}

TEST(MathUtilities, FindsQuadraticRootsInOrder) {
    // The result is the number of roots, then the smaller and the larger. A negative leading
    // coefficient swaps the two signs of the usual formula, so the order has to be restored. A
    // double root counts once but fills both places.
    EXPECT_THAT(FindQuadraticRoots(-1, 3, -2), FieldsAre(2, 1, 2));
    EXPECT_THAT(FindQuadraticRoots(1, 2, 1), FieldsAre(1, -1, -1));
    EXPECT_THAT(FindQuadraticRoots(1, 0, 1), FieldsAre(0, IsNan(), IsNan()));
}

TEST(MathUtilities, GammaAgreesWithPython) {
    const std::vector<double> points{0.0005, 0.01, 0.3,  0.5, 0.99, 1,    1.5, 2,  2.5,
                                     5,      7.3,  11.9, 12,  20,   50.5, 171, 1e4};
    std::string input;
    for (const double x : points)
        input += fmt::format("{} ", x);
    // Python raises an error where gamma overflows, so 0 stands in from 172 on and the loop below
    // skips that comparison. Printing with !r keeps enough digits to read back the same double.
    const std::string theirs(Base::AsText(Testing::RunPython(
        "import math\nput(' '.join(f'{math.gamma(x) if x < 172 else 0!r} {math.lgamma(x)!r}' for x in map(float, "
        "data.split())).encode())",
        Base::AsBytes(input))));
    std::istringstream expected(theirs);
    for (const double x : points) {
        double gamma = 0;
        double logGamma = 0;
        ASSERT_TRUE(expected >> gamma >> logGamma);
        // Below 0.001 a short series stands in, good to a millionth. From 12 up the exponential widens the error of
        // the logarithm.
        const double tolerance = x < 0.001 ? 1e-6 : x < 12 ? 1e-14 : 1e-12;
        if (gamma != 0) {
            EXPECT_NEAR(Gamma(x) / gamma, 1, tolerance) << x;
        }
        // The margin grows with the logarithm when that is large but stays absolute near x = 1 and
        // x = 2, where the logarithm is 0 and a relative error means nothing.
        EXPECT_NEAR(LogGamma(x), logGamma, tolerance * std::max(1.0, std::abs(logGamma))) << x;
    }
}

TEST(MathUtilities, GammaIsDefinedOnlyAboveZero) {
    // Gamma of a half is the square root of pi.
    EXPECT_DOUBLE_EQ(Gamma(0.5), 1 / std::numbers::inv_sqrtpi);
    EXPECT_DOUBLE_EQ(LogGamma(13), std::log(Factorial(12)));
    // The true value is beyond the largest double, so infinity is the answer, not an error.
    EXPECT_EQ(Gamma(200), INFINITY);
    EXPECT_THAT(Gamma(-0.5), IsNan());
    EXPECT_THAT(LogGamma(0), IsNan());
}

TEST(MathUtilities, NormalNumbersAreStandardAndIndependent) {
    constexpr int Draws = 10000;
    // A fixed seed makes the draws repeatable, so the margins below can't fail now and then.
    Motor::Random::Seed(1);
    double sum = 0;
    double squares = 0;
    double neighbours = 0;
    double previous = 0;
    for (int i = 0; i < Draws; ++i) {
        const double drawn = RandomNormal();
        sum += drawn;
        squares += drawn * drawn;
        // Multiplies each draw by the one before it and then stores it for the next turn. The
        // average of these products nears 0 only if neighbours are uncorrelated; the first product
        // is 0.
        neighbours += drawn * std::exchange(previous, drawn);
    }
    EXPECT_NEAR(sum / Draws, 0, 0.05);
    EXPECT_NEAR(squares / Draws, 1, 0.05);
    EXPECT_NEAR(neighbours / Draws, 0, 0.05);
}

TEST(Mathd, BouncesAndClamps) {
    // With a length of 2 the pattern repeats every 4: 9 falls on 1, 3.5 is on the way back at 0.5,
    // and -0.5 lands on 3.5 and so gives the same.
    for (const auto& [t, expected] : {std::pair{3.5, 0.5}, {9, 1}, {4, 0}, {-0.5, 0.5}})
        EXPECT_EQ(Mathd::PingPong(t, 2), expected) << t;
    // The weight 9 is clamped to 1. The inverse also works on a falling range: (3.5 - 4) / (2 - 4)
    // = 0.25.
    EXPECT_EQ(Mathd::Lerp(2, 4, 9), 4);
    EXPECT_EQ(Mathd::InverseLerp(4, 2, 3.5), 0.25);
    EXPECT_THAT(Mathd::Clamp01(NAN), IsNan());
    // A plain comparison with zero would call NaN nonzero, so it needs a case of its own.
    EXPECT_FALSE(NumberUtil::IsNonZero(NAN));
    EXPECT_TRUE(NumberUtil::IsNonZero(-INFINITY));
}

TEST(StringUtil, PrintsAnyValueAndKnowsItsVowels) {
    EXPECT_EQ(StringUtil::ToStringInvariant({}), "null");
    EXPECT_EQ(StringUtil::ToStringInvariant(1234.5), "1234.5");
    // The invariant form puts the month first and uses the 24-hour clock, whatever the locale of
    // the machine.
    EXPECT_EQ(StringUtil::ToStringInvariant(Base::DateTime(2024, 3, 9, 14, 5)), "03/09/2024 14:05:00");
    EXPECT_TRUE(StringUtil::StartsWithVowel("Umbrella"));
    EXPECT_FALSE(StringUtil::StartsWithVowel("yak"));
    EXPECT_FALSE(StringUtil::StartsWithVowel(""));
}

}  // namespace
}  // namespace Zarel::Util
