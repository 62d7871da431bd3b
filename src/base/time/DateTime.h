#pragma once

#include "base/time/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Base {

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A moment in the Gregorian years 1 to 9999, in ticks of 100 ns; leaving that range raises RangeError.
/// Comparison and subtraction look at the ticks alone, never at the kind.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;
    static constexpr std::int64_t UnixEpochTicks = 719'162 * TimeSpan::TicksPerDay;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t tickCount, DateTimeKind timeKind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind timeKind = DateTimeKind::Unspecified);

    /// Whether the calendar has such a moment.
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr DateTime MinValue() { return {}; }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);

    /// Both read the Clock service.
    static DateTime Now();
    static DateTime UtcNow();

    /// Reads "2024-03-09", "03/09/2024" or "9 March 2024", with an optional time of day and zone. A trailing Z gives
    /// UTC, an offset gives the same moment in local time, and no zone leaves the kind unspecified.
    static std::optional<DateTime> TryParse(std::string_view text);
    /// As TryParse, raising FormatError.
    static DateTime Parse(std::string_view text);
    /// Reads a text that matches a ToString pattern exactly. A stated zone or offset gives UTC.
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format);

    constexpr std::int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    Base::DayOfWeek DayOfWeek() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }
    DateTime Date() const { return *this - TimeOfDay(); }

    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }

    /// The same ticks under another kind.
    DateTime WithKind(DateTimeKind newKind) const { return DateTime(ticks, newKind); }
    /// An unspecified kind counts as the other one. The result stops at the ends of the range.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    /// Whole milliseconds from 1970 to ToUniversalTime().
    std::int64_t ToUnixMilliseconds() const;

    /// `format` is one of the letters d D f F g G o r s t T u, or a pattern such as "MMM d, yyyy" made of
    /// y M d H h m s f F t z K, quoted text and backslash escapes. The default is G, "03/09/2024 17:05:00".
    std::string ToString(std::string_view format = {}) const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

private:
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

}  // namespace Base
