/*
 * Pins the generator to known outputs for a fixed seed, then checks that its ranges are half open
 * and evenly filled.
 */
#include "base/Random.h"

#include "base/Errors.h"

#include <gtest/gtest.h>
#include <map>

namespace Base {
namespace {

TEST(Random, FollowsThePublishedSequenceForItsSeed) {
    Random random(1234567);
    EXPECT_EQ(random(), 6457827717110365317u);
    EXPECT_EQ(random(), 3203168211198807973u);
}

TEST(Random, CoversAHalfOpenRangeEvenly) {
    Random random(1);
    std::map<int, int> counts;
    double sum = 0;
    for (int i = 0; i < 4000; ++i) {
        ++counts[random.Next(-2, 2)];
        sum += random.NextDouble();
    }
    // With 4000 draws over four values, each should come about 1000 times; the fixed seed makes
    // the outcome repeatable.
    for (const int value : {-2, -1, 0, 1})
        EXPECT_NEAR(counts[value], 1000, 100);
    EXPECT_EQ(counts.size(), 4u);
    EXPECT_NEAR(sum, 2000, 80);

    // This range is wider than an int32 can express.
    EXPECT_LT(random.Next(INT32_MIN, INT32_MAX), INT32_MAX);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_THROW(random.Next(-1), RangeError);
}

}  // namespace
}  // namespace Base
