/*
 * Keeps a length of time as a single signed tick count and derives each field from it by integer
 * division. The field getters are pure arithmetic and cannot fail, while the sums and the
 * conversions from double are checked for overflow.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Base {

/// A signed length of time in ticks of 100 ns. Whatever would not fit raises RangeError.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t tickCount) : ticks(tickCount) {}

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    /// These round to the nearest millisecond, halves away from zero.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr std::int64_t Ticks() const { return ticks; }

    /// The fields of "d.hh:mm:ss.fff", each with the sign of the span.
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    // Division truncates towards zero and the remainder keeps the sign, so minus 25 hours gives
    // Days -1 and Hours -1. The smaller fields work alike.
    constexpr int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    // The whole span, not a field: 90 seconds give 90.0 here but 30 from Seconds.
    constexpr double TotalSeconds() const { return static_cast<double>(ticks) / static_cast<double>(TicksPerSecond); }

    /// "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    // Goes through the checked subtraction, so negating MinValue, which has no positive
    // counterpart, raises RangeError.
    TimeSpan operator-() const { return Zero() - *this; }
    // The sum is made before the assignment, so the span keeps its old value if the sum raises
    // RangeError. The same holds for -=.
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    // Compares the tick counts, and being defaulted also supplies ==.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks = 0;
};

}  // namespace Base
