#include "base/Errors.h"
#include "engine/core/Random.h"
#include "foundation/StringUtil.h"
#include "foundation/numbers/JavaRandom.h"
#include "foundation/numbers/MathUtilities.h"
#include "foundation/numbers/Mathd.h"
#include "foundation/numbers/NumberUtil.h"
#include "foundation/numbers/RandomExtensionMethods.h"

#include <gmock/gmock.h>

#include <numbers>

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

    random.SetSeed(42);
    for (const std::int64_t expected : {-5025562857975149833, -5843495416241995736, 5694868678511409995})
        EXPECT_EQ(random.NextLong(), expected);

    // The last bound rejects about every second draw.
    const struct {
        int Seed;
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

TEST(RandomExtensionMethods, AWideRangeIsNotBiasedTowardsItsStart) {
    // A plain remainder would put half of the draws, not a third, into the first third of this range.
    constexpr std::int64_t Third = std::int64_t{1} << 62;
    Base::Random generator(1);
    int low = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::int64_t drawn = RandomExtensionMethods::NextLong(generator, INT64_MIN, Third);
        ASSERT_LT(drawn, Third);
        low += drawn < -Third;
    }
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
    EXPECT_THROW(Factorial(13), Base::ArgumentError);
}

TEST(MathUtilities, SumsSeries) {
    EXPECT_EQ(NaturalSum(65535), 2147450880);
    EXPECT_EQ(NaturalSum(-2, 4), 7);
    EXPECT_EQ(Sum(5, 3, -2), 5 + 3 + 1 - 1);
    EXPECT_EQ(Sum(5, -1, 2), 5);
    EXPECT_EQ(TriangleNumberIndex(9), 3);
    EXPECT_EQ(TriangleNumberIndex(10), 4);
}

TEST(MathUtilities, RoundsHalvesToEvenAndEasesSymmetrically) {
    EXPECT_EQ(RoundMultiple(7.5, 5), 10);
    EXPECT_EQ(RoundMultiple(-12.5, 5), -10);
    EXPECT_EQ(Mathd::RoundToInt(2.5), 2);
    EXPECT_EQ(TweenTime(0.25f, 2), 0.125f);
    EXPECT_EQ(TweenTime(0.75f, 2), 0.875f);
}

TEST(MathUtilities, FindsQuadraticRootsInOrder) {
    EXPECT_THAT(FindQuadraticRoots(-1, 3, -2), FieldsAre(2, 1, 2));
    EXPECT_THAT(FindQuadraticRoots(1, 2, 1), FieldsAre(1, -1, -1));
    EXPECT_THAT(FindQuadraticRoots(1, 0, 1), FieldsAre(0, IsNan(), IsNan()));
}

TEST(MathUtilities, GammaIsDefinedOnlyAboveZero) {
    EXPECT_DOUBLE_EQ(Gamma(0.5), 1 / std::numbers::inv_sqrtpi);
    EXPECT_DOUBLE_EQ(LogGamma(13), std::log(Factorial(12)));
    EXPECT_EQ(Gamma(200), INFINITY);
    EXPECT_THAT(Gamma(-0.5), IsNan());
    EXPECT_THAT(LogGamma(0), IsNan());
}

TEST(MathUtilities, NormalNumbersAreStandardAndIndependent) {
    constexpr int Draws = 10000;
    Motor::Random::Seed(1);
    double sum = 0;
    double squares = 0;
    double neighbours = 0;
    double previous = 0;
    for (int i = 0; i < Draws; ++i) {
        const double drawn = RandomNormal();
        sum += drawn;
        squares += drawn * drawn;
        neighbours += drawn * std::exchange(previous, drawn);
    }
    EXPECT_NEAR(sum / Draws, 0, 0.05);
    EXPECT_NEAR(squares / Draws, 1, 0.05);
    EXPECT_NEAR(neighbours / Draws, 0, 0.05);
}

TEST(Mathd, BouncesAndClamps) {
    for (const auto& [t, expected] : {std::pair{3.5, 0.5}, {9, 1}, {4, 0}, {-0.5, 0.5}})
        EXPECT_EQ(Mathd::PingPong(t, 2), expected) << t;
    EXPECT_EQ(Mathd::Lerp(2, 4, 9), 4);
    EXPECT_EQ(Mathd::InverseLerp(4, 2, 3.5), 0.25);
    EXPECT_THAT(Mathd::Clamp01(NAN), IsNan());
    EXPECT_FALSE(NumberUtil::IsNonZero(NAN));
    EXPECT_TRUE(NumberUtil::IsNonZero(-INFINITY));
}

TEST(StringUtil, PrintsAnyValueAndKnowsItsVowels) {
    EXPECT_EQ(StringUtil::ToStringInvariant({}), "null");
    EXPECT_EQ(StringUtil::ToStringInvariant(1234.5), "1234.5");
    EXPECT_EQ(StringUtil::ToStringInvariant(Base::DateTime(2024, 3, 9, 14, 5)), "03/09/2024 14:05:00");
    EXPECT_TRUE(StringUtil::StartsWithVowel("Umbrella"));
    EXPECT_FALSE(StringUtil::StartsWithVowel("yak"));
    EXPECT_FALSE(StringUtil::StartsWithVowel(""));
}

}  // namespace
}  // namespace Zarel::Util
