/*
 * Checks spans and dates: their limits, conversion between zones, printing and parsing. Both count
 * ticks of 100 nanoseconds, and results outside the range throw RangeError rather than wrap
 * around. A date also has a kind, universal, local or unspecified, which decides how it converts
 * and what is printed behind it. Tests that depend on the local zone install a clock with a chosen
 * offset first.
 */
#include "base/time/DateTime.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/time/ManualClock.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Base {
namespace {

using Case = std::pair<const char*, const char*>;

// The "o" format shows each tick and the kind: "Z" for universal time, an offset for local time,
// nothing if unspecified. Comparing these texts therefore checks the kind as well.
std::string Shown(std::optional<DateTime> time) {
    return time ? time->ToString("o") : "none";
}

TEST(TimeSpan, RoundsToMillisecondsAndRefusesOverflow) {
    // 2.5 milliseconds round to 3, which is 30,000 ticks. Halves go away from zero, so -0.5
    // becomes -1.
    EXPECT_EQ(TimeSpan::FromSeconds(0.0025).Ticks(), 30'000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-0.5).Ticks(), -10'000);
    EXPECT_THROW(TimeSpan::FromDays(2e7), RangeError);
    EXPECT_THROW(TimeSpan::FromHours(NAN), RangeError);
    // The smallest span has no positive counterpart, as in any two's complement number. Printing
    // it below must manage without negating it.
    EXPECT_THROW(-TimeSpan::MinValue(), RangeError);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), RangeError);
}

TEST(TimeSpan, PrintsDaysAndFractionsOnlyWhenItHasThem) {
    EXPECT_EQ(TimeSpan::FromMinutes(61).ToString(), "01:01:00");
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
}

TEST(DateTime, KnowsTheCalendarFromEndToEnd) {
    EXPECT_EQ(DateTime::MinValue().ToString("F"), "Monday, 01 January 0001 00:00:00");
    EXPECT_EQ(Shown(DateTime::MaxValue()), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2000, 2, 29).DayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(Shown(DateTime::FromUnixMilliseconds(1'700'000'000'123)), "2023-11-14T22:13:20.1230000Z");
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-5).ToUnixMilliseconds(), -5);
}

TEST(DateTime, RefusesWhatTheCalendarLacks) {
    EXPECT_THROW(DateTime(1900, 2, 29), RangeError);
    // 257 would become 1, a valid month, if it were narrowed to a byte before the check.
    EXPECT_THROW(DateTime(2024, 257, 1), RangeError);
    EXPECT_THROW(DateTime::MaxValue() + TimeSpan(1), RangeError);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), RangeError);
    // The sum does not even fit in 64 bits, so checking the range after adding would come too
    // late.
    EXPECT_THROW(DateTime::UnixEpoch() + TimeSpan::MaxValue(), RangeError);
    EXPECT_THROW(DateTime::FromUnixMilliseconds(INT64_MAX), RangeError);
}

TEST(DateTime, ConvertsZonesByItsKind) {
    // The installed clock stands at 12:00 universal time, so local time is 08:30.
    ManualClock::Install().SetLocalOffset(TimeSpan::FromHours(-3.5));
    EXPECT_EQ(Shown(DateTime::Now()), "2024-01-01T08:30:00.0000000-03:30");
    // Converting a time to the kind it already has changes nothing, so the repeated steps do not
    // shift it twice.
    EXPECT_EQ(DateTime::Now().ToLocalTime().ToUniversalTime().ToUniversalTime(), DateTime::UtcNow());
    // A time of unspecified kind is taken as local here: midnight at -03:30 is 03:30 universal.
    EXPECT_EQ(DateTime(2024, 1, 1).ToUniversalTime(), DateTime(2024, 1, 1, 3, 30));
    // Going the other way it is taken as universal. Three and a half hours before the first moment
    // does not exist, so the result stays at the limit.
    EXPECT_EQ(DateTime::MinValue().ToLocalTime(), DateTime::MinValue());
}

TEST(DateTime, ConvertsBothWaysAroundAChangeToSummerTime) {
    struct SummerTimeClock : Clock {
        TimeSpan LocalOffset(DateTime utc) const override {
            // At 07:00 universal time the local clock jumps from 02:00 to 03:00. The offset is
            // asked for by universal time, so the way back from 03:30 must find out that -4
            // applies: 07:30, not 08:30.
            return TimeSpan::FromHours(utc < DateTime(2024, 3, 10, 7) ? -5 : -4);
        }
    };
    Services::Emplace<Clock, SummerTimeClock>();
    for (int hour = 0; hour < 24; ++hour) {
        const DateTime utc(2024, 3, 10, hour, 30, 0, DateTimeKind::Utc);
        EXPECT_EQ(Shown(utc.ToLocalTime().ToUniversalTime()), Shown(utc));
    }
}

TEST(DateTime, PrintsStandardAndCustomPatterns) {
    const DateTime time = DateTime(2024, 3, 9, 12, 5, 7, DateTimeKind::Utc).AddMilliseconds(40);
    // F prints a digit only if something other than zero follows or stands there: 40 milliseconds
    // give ".04" with seven of them, but with one the tenth is 0, and the point goes too.
    for (const auto& [format, text] : {
             Case{"", "03/09/2024 12:05:07"},
             {"g", "03/09/2024 12:05"},
             {"r", "Sat, 09 Mar 2024 12:05:07 GMT"},
             {"MMM d, yyyy", "Mar 9, 2024"},
             {"h:mm tt 'day' d/M/yy", "12:05 PM day 9/3/24"},
             {R"(yyyy-MM-dd\THH:mm:ss.FFFFFFF\Z)", "2024-03-09T12:05:07.04Z"},
             {"ss.F zzz", "07 +00:00"},
         })
        EXPECT_EQ(time.ToString(format), text);
    for (const char* malformed : {"q", "yyyy 'open", "yyyy\\", "ffffffff"})
        EXPECT_THROW(time.ToString(malformed), FormatError) << malformed;
}

TEST(DateTime, ParsesCommonFormsKeepingTheStatedKind) {
    ManualClock::Install().SetLocalOffset(TimeSpan::FromHours(1));
    // A stated offset is converted to the local zone: 17:05 at -02:30 is 19:35 universal and 20:35
    // at +01:00. Digits beyond the seventh decimal are cut off, not rounded.
    for (const auto& [text, expected] : {
             Case{" 2024-03-09 ", "2024-03-09T00:00:00.0000000"},
             {"2024-03-09T17:05:00.123456789Z", "2024-03-09T17:05:00.1234567Z"},
             {"2024-03-09 17:05-0230", "2024-03-09T20:35:00.0000000+01:00"},
             {"3/9/2024 12:05:01 am", "2024-03-09T00:05:01.0000000"},
             {"Sat, 09 Mar 2024 17:05:00 GMT", "2024-03-09T17:05:00.0000000Z"},
             {"March 9, 2024", "2024-03-09T00:00:00.0000000"},
         })
        EXPECT_EQ(Shown(DateTime::TryParse(text)), expected);
    // "0001-01-01T00:00+01:00" is well formed, but its universal time lies before the first date.
    for (const char* bad : {"", "2024", "2024-13-01", "2023-02-29", "2024-03-09T24:00", "2024-03-09 x",
                            "2024-03-09 13:00 PM", "0001-01-01T00:00+01:00", "2024-03-09T10:00+15:00"})
        EXPECT_THROW(DateTime::Parse(bad), FormatError) << bad;
}

TEST(DateTime, ParsesExactlyOnePattern) {
    const char* optionalFraction = R"(yyyy-MM-dd\THH:mm:ss.FFFFFFF\Z)";
    EXPECT_EQ(Shown(DateTime::TryParseExact("2024-03-09T17:05:00Z", optionalFraction)), "2024-03-09T17:05:00.0000000Z");
    EXPECT_EQ(Shown(DateTime::TryParseExact("2024-03-09 17+02:00", "yyyy-MM-dd HHK")), "2024-03-09T15:00:00.0000000Z");
    // K also matches nothing, and then the kind stays unspecified and the hour is not converted.
    EXPECT_EQ(Shown(DateTime::TryParseExact("2024-03-09 17", "yyyy-MM-dd HHK")), "2024-03-09T17:00:00.0000000");
    EXPECT_FALSE(DateTime::TryParseExact("2024-3-9", "yyyy-MM-dd"));
    // Unlike TryParse, which accepts spaces around the date, an exact pattern must account for the
    // whole text.
    EXPECT_FALSE(DateTime::TryParseExact("2024-03-09 ", "yyyy-MM-dd"));
}

}  // namespace
}  // namespace Base
