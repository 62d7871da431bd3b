/*
 * Pins the edges of number conversion: the Try forms return nothing for a value that does not fit,
 * Truncate and Narrow throw, and the saturating and wrapping forms always give a number.
 */
#include "base/Arithmetic.h"

#include "base/Errors.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Base {
namespace {

// The fraction is cut off before the range counts, so 2147483647.9 fits and 2147483648.0 does not.
TEST(Arithmetic, TruncationAcceptsExactlyWhatFits) {
    EXPECT_EQ(TryTruncate(2147483647.9), INT32_MAX);
    EXPECT_EQ(TryTruncate(-2147483648.9), INT32_MIN);
    EXPECT_EQ(TryTruncate<std::int64_t>(-0x1p63), INT64_MIN);
    EXPECT_EQ(TryTruncate<std::uint64_t>(-0.9), 0u);
    EXPECT_FALSE(TryTruncate(2147483648.0));
    EXPECT_FALSE(TryTruncate(-2147483649.0));
    EXPECT_FALSE(TryTruncate<std::int64_t>(0x1p63));
    EXPECT_FALSE(TryTruncate<std::uint64_t>(0x1p64));
    EXPECT_FALSE(TryTruncate<std::uint8_t>(-1));
    EXPECT_THROW(Truncate(NAN), RangeError);
    EXPECT_THROW(Narrow<std::uint32_t>(-1), RangeError);
}

TEST(Arithmetic, HalvesRoundToEven) {
    EXPECT_EQ(Round(2.5), 2);
    EXPECT_EQ(Round(3.5), 4);
    EXPECT_EQ(Round(-2.5), -2);
    // The tie goes to the even 2147483648, one beyond the range.
    EXPECT_FALSE(TryRound(2147483647.5));
}

TEST(Arithmetic, SaturatesOrWrapsWhereAskedTo) {
    EXPECT_EQ(TruncateSaturating(INFINITY), INT32_MAX);
    EXPECT_EQ(RoundSaturating(-1e30), INT32_MIN);
    EXPECT_EQ(TruncateSaturating(NAN), 0);
    EXPECT_EQ(WrappingAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(WrappingSubtract(INT64_MIN, 1), INT64_MAX);
    // 65535 squared is 4294836225, which leaves 1 modulo 65536.
    EXPECT_EQ(WrappingMultiply<std::uint16_t>(0xFFFF, 0xFFFF), 1);
}

}  // namespace
}  // namespace Base
