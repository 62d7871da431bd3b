/*
 * Checks how numbers become text under standard and custom formats, and how text becomes numbers
 * again. Printing cases are tables run through ExpectPrinted, which names the format when one
 * fails. Parsing is tried both ways: TryParse returns an empty optional for bad text, where Parse
 * throws FormatError.
 */
#include "base/text/Numbers.h"

#include "base/Errors.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Base {
namespace {

// One row of a table. T can't be deduced from nested braces, so callers name it, which also fixes
// the width that "X" prints.
template <class T>
struct Printed {
    T Value;
    const char* Format;
    const char* Text;
};

template <class T>
void ExpectPrinted(std::initializer_list<Printed<T>> cases) {
    for (const Printed<T>& one : cases)
        EXPECT_EQ(FormatNumber(one.Value, one.Format), one.Text) << "format " << one.Format;
}

TEST(Numbers, PrintsIntegers) {
    // The digits asked of "D4" leave out the sign, so -42 has four digits and a minus. "X" prints
    // the two's complement of a 32-bit int, hence eight F's for -1.
    ExpectPrinted<int>({{0, "", "0"},
                        {-42, "D4", "-0042"},
                        {42, "x4", "002a"},
                        {-1, "X", "FFFFFFFF"},
                        {-1234567, "N0", "-1,234,567"},
                        {100, "F", "100.00"},
                        {12550, "G3", "1.26E+04"},
                        {7, "00", "07"},
                        {0, "#,##0", "0"}});
    // The magnitude of INT64_MIN does not fit in an int64, so it can't be printed by negating it
    // first.
    EXPECT_EQ(FormatNumber(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(FormatNumber(UINT64_MAX), "18446744073709551615");
}

TEST(Numbers, PrintsRealsInGeneralForm) {
    // With no format a double gets 15 significant digits, which hides the error in 0.1 + 0.2,
    // while "R" prints as many as reading it back needs. The exponent appears once the number has
    // more digits before the point than the precision: 999.5 in "G3" rounds to 1000, four digits
    // against three, and prints as 1E+03.
    ExpectPrinted<double>({{0.1 + 0.2, "", "0.3"},
                           {0.1 + 0.2, "R", "0.30000000000000004"},
                           {0.1, "R", "0.1"},
                           {0.1, "G17", "0.10000000000000001"},
                           {1e14, "", "100000000000000"},
                           {1e15, "", "1E+15"},
                           {0.0001, "", "0.0001"},
                           {-0.00001, "g", "-1e-05"},
                           {999.5, "G3", "1E+03"},
                           {5e-324, "", "4.94065645841247E-324"},
                           {-0.0, "", "0"},
                           {-HUGE_VAL, "N2", "-Infinity"},
                           {std::nan(""), "", "NaN"}});
    ExpectPrinted<float>({{0.1f, "", "0.1"}, {16777216.f, "", "1.677722E+07"}, {16777216.f, "R", "16777216"}});
}

TEST(Numbers, RoundsTheDecimalDigitsHalfAwayFromZero) {
    // The double nearest 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67. Rounding its decimal digits gives 2.68. A negative number that rounds to zero loses
    // its sign, as -0.004 does.
    ExpectPrinted<double>({{2.675, "F2", "2.68"},
                           {-0.5, "F0", "-1"},
                           {-0.004, "F2", "0.00"},
                           {0.0009, "F2", "0.00"},
                           {999.995, "N2", "1,000.00"},
                           {0.125, "P1", "12.5 %"},
                           {0, "P2", "0.00 %"},
                           {1234.5, "E2", "1.23E+003"},
                           {0, "e1", "0.0e+000"},
                           {0.5, "0.00", "0.50"},
                           {0.5, "#.##", ".5"},
                           {3, "0.##", "3"},
                           {-1234.56, "$#,##0.0 each", "-$1,234.6 each"},
                           {0.256, "0.#%", "25.6%"}});
    EXPECT_THROW(FormatNumber(1.5, "D"), FormatError);
    EXPECT_THROW(FormatNumber(1, "Q2"), FormatError);
}

TEST(Numbers, ParsesIntegersWithinTheirType) {
    EXPECT_EQ(TryParse<int>(" +12\n"), 12);
    EXPECT_EQ(TryParse<std::int64_t>("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(TryParse<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_FALSE(TryParse<std::uint64_t>("18446744073709551616"));
    EXPECT_FALSE(TryParse<std::uint32_t>("-1"));
    for (const char* bad : {"", "-", "+-1", "12.0", "1 2", "0x10", "2147483648", "-2147483649"})
        EXPECT_THROW(Parse<int>(bad), FormatError) << bad;
}

TEST(Numbers, ParsesRealsAndBools) {
    // Commas may group the digits before the point, but not those after it: "1.2,3" is refused
    // below.
    EXPECT_EQ(TryParse<double>(" -1,234.5e1 "), -12345);
    EXPECT_EQ(TryParse<double>(".5"), 0.5);
    EXPECT_EQ(TryParse<double>("-Infinity"), -HUGE_VAL);
    EXPECT_TRUE(std::isnan(Parse<float>("NaN")));
    // Too small for a double becomes zero, but too large is a failure. The second exponent does
    // not fit in 32 bits and must still count as very small.
    for (const char* tiny : {"1e-400", "1e-99999999999"})
        EXPECT_EQ(TryParse<double>(tiny), 0) << tiny;
    for (const char* bad : {"", ".", "1e", "--1", "inf", "0x1p3", "1.5f", "1.2,3", "1e400", "1e99999999999"})
        EXPECT_FALSE(TryParse<double>(bad)) << bad;
    EXPECT_FALSE(TryParse<float>("1e39"));
    // Compared with a value on purpose: an optional that holds false is itself true when tested.
    EXPECT_EQ(TryParse<bool>(" fALSE "), false);
    EXPECT_FALSE(TryParse<bool>("1").has_value());
}

}  // namespace
}  // namespace Base
