/*
 * Holds a date as one count of ticks from the start of year 1, with a kind beside it. Calendar
 * fields are worked out from the day number by std::chrono, and TicksOf goes the other way.
 * Arithmetic ends in the constructor that takes ticks, which raises an error outside the range,
 * whereas conversions between local and universal time go through Shifted and stop at its ends.
 */
#include "base/time/DateTime.h"

#include "base/Errors.h"
#include "base/time/Clock.h"

#include <algorithm>
#include <chrono>

namespace Base {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days FirstDay = chrono::year(1) / 1 / 1;

[[noreturn]] void ThrowOutOfRange() {
    throw RangeError("The date lies outside the years 1 to 9999");
}

chrono::sys_days DayOf(std::int64_t ticks) {
    return FirstDay + chrono::days(ticks / TimeSpan::TicksPerDay);
}

std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
    // This must come first, because chrono does not refuse a day such as 30 February but counts on
    // into March.
    if (!DateTime::IsValid(year, month, day, hour, minute, second))
        throw RangeError("There is no such date and time");
    const auto days = chrono::sys_days(chrono::year(year) / month / day) - FirstDay;
    // 00:01 on 2 January of year 1 gives one day and 60 seconds' worth of ticks.
    return days.count() * TimeSpan::TicksPerDay + ((hour * 60 + minute) * 60 + second) * TimeSpan::TicksPerSecond;
}

DateTime Shifted(DateTime time, TimeSpan offset, DateTimeKind kind) {
    return DateTime(std::clamp(time.Ticks() + offset.Ticks(), std::int64_t{0}, DateTime::MaxTicks), kind);
}

}  // namespace

DateTime::DateTime(std::int64_t tickCount, DateTimeKind timeKind) : ticks(tickCount), kind(timeKind) {
    if (ticks < 0 || ticks > MaxTicks)
        ThrowOutOfRange();
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind timeKind)
    : DateTime(TicksOf(year, month, day, hour, minute, second), timeKind) {}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int lowest, int highest) { return value >= lowest && value <= highest; };
    // The plain ranges leave only the length of the month to chrono: 29 February 2023 passes them
    // and fails at ok().
    return within(year, 1, 9999) && within(month, 1, 12) && within(day, 1, 31) && within(hour, 0, 23) &&
           within(minute, 0, 59) && within(second, 0, 59) && (chrono::year(year) / month / day).ok();
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    std::int64_t sinceEpoch = 0;
    // The product may not fit 64 bits, so overflow is caught here, before the constructor could
    // check the range.
    if (__builtin_mul_overflow(milliseconds, TimeSpan::TicksPerMillisecond, &sinceEpoch))
        ThrowOutOfRange();
    return UnixEpoch() + TimeSpan(sinceEpoch);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
    return Clock::Instance().UtcNow();
}

int DateTime::Year() const {
    return static_cast<int>(chrono::year_month_day(DayOf(ticks)).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(DayOf(ticks)).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(chrono::year_month_day(DayOf(ticks)).day()));
}

int DateTime::DayOfYear() const {
    // 1 January is zero whole days after itself, hence the one added; 1 February gives 32.
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DayOfWeek DateTime::DayOfWeek() const {
    // Both count from Sunday as 0 to Saturday as 6, so the cast needs no table.
    return static_cast<Base::DayOfWeek>(chrono::weekday(DayOf(ticks)).c_encoding());
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local)
        return *this;
    return Shifted(*this, Clock::Instance().LocalOffset(WithKind(DateTimeKind::Utc)), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc)
        return *this;
    // The offset depends on the very moment we are looking for. A first guess lands within hours of it, and the
    // second is right on either side of a change to or from summer time.
    const Clock& clock = Clock::Instance();
    const DateTime guess = Shifted(*this, -clock.LocalOffset(WithKind(DateTimeKind::Utc)), DateTimeKind::Utc);
    // Suppose clocks go from UTC+1 to UTC+2 at 01:00 UTC. Local 01:30 that day, read as UTC, lies
    // after the change, so the guess takes off two hours and lands on 23:30 the day before. The
    // offset there is one hour, which gives the right answer, 00:30.
    return Shifted(*this, -clock.LocalOffset(guess), DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    // The division rounds toward zero, so half a millisecond before 1970 gives 0, not -1.
    return (ToUniversalTime() - UnixEpoch()).Ticks() / TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::operator+(TimeSpan span) const {
    return DateTime((TimeSpan(ticks) + span).Ticks(), kind);
}

DateTime DateTime::operator-(TimeSpan span) const {
    return DateTime((TimeSpan(ticks) - span).Ticks(), kind);
}

}  // namespace Base
