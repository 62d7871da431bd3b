/*
 * Checks how numbered items in a text are replaced by their arguments, and which texts are
 * refused.
 */
#include "base/text/Format.h"

#include "base/Errors.h"
#include "base/time/DateTime.h"

#include <gtest/gtest.h>

namespace Base {
namespace {

// It has no ToString, so it prints as its number, whereas Named prints through the overload below.
enum class Numbered : std::uint8_t { Seven = 7 };
enum class Named { Only };

std::string_view ToString(Named) {
    return "Only";
}

TEST(Format, FillsItemsWithWidthAndFormat) {
    // Width counts characters, not bytes: "é" is two bytes in UTF-8 but still gets two spaces to
    // fill three places.
    EXPECT_EQ(Format("[{0,5:x4}|{1,-3}|{0}|{1,0}]", 42, "é"), "[ 002a|é  |42|é]");
    EXPECT_EQ(Format("{0:HH:mm}", DateTime(2024, 3, 9, 17, 5)), "17:05");
    EXPECT_EQ(Format("{{{0:N1}}} {{0}}", 1), "{1.0} {0}");
    EXPECT_EQ(Format("plain"), "plain");
    // Text that an argument brings in is not searched for items again.
    EXPECT_EQ(Format("{0}", "{1}"), "{1}");
}

TEST(Format, PrintsEachKindOfValue) {
    EXPECT_EQ(Format("{0} {1} {2} {3} {4} {5}", true, 'c', std::uint8_t{65}, 0.1f, 5LL, std::string("text")),
              "True c 65 0.1 5 text");
    EXPECT_EQ(Format("{0} {1} {2}", Numbered::Seven, Named::Only, TimeSpan::FromSeconds(90)), "7 Only 00:01:30");
    EXPECT_EQ(Format("{0:D2}|{1}", std::optional(3), std::optional<int>()), "03|");
}

TEST(Format, RefusesAMalformedFormat) {
    for (const char* bad : {"{", "}", "a{0", "{}", "{1}", "{-0}", "{name}", "{0,}", "{0,999999999}", "{0:{}", "{0}}"})
        EXPECT_THROW(Format(bad, 1), FormatError) << bad;
}

}  // namespace
}  // namespace Base
