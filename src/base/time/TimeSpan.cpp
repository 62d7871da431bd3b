/*
 * Holds the parts of TimeSpan that can overflow or that build text. The From functions share
 * FromUnits, which rounds to whole milliseconds before scaling to ticks. Results that do not fit
 * end in ThrowTooLong instead of wrapping round.
 */
#include "base/time/TimeSpan.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"

#include <cmath>
#include <fmt/core.h>

namespace Base {
namespace {

[[noreturn]] void ThrowTooLong() {
    throw RangeError("The time span is too long");
}

TimeSpan FromUnits(double count, std::int64_t ticksPerUnit) {
    const auto millisecondsPerUnit = static_cast<double>(ticksPerUnit / TimeSpan::TicksPerMillisecond);
    // For 1.5 seconds this is 1.5 * 1000 = 1500 milliseconds, which become 15,000,000 ticks below.
    // There are two checks because a millisecond count that fits the integer may still overflow
    // when multiplied by 10,000.
    const auto milliseconds = TryTruncate<std::int64_t>(std::round(count * millisecondsPerUnit));
    std::int64_t ticks = 0;
    if (!milliseconds || __builtin_mul_overflow(*milliseconds, TimeSpan::TicksPerMillisecond, &ticks))
        ThrowTooLong();
    return TimeSpan(ticks);
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay);
}

TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour);
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond);
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond);
}

std::string TimeSpan::ToString() const {
    // The sign is written once, from the whole span, and the fields follow without theirs. A span
    // of -15,000,000 ticks gives "-00:00:01.5000000"; half a second below zero has only zero
    // fields, so none of them could show the sign.
    std::string text = ticks < 0 ? "-" : "";
    if (Days() != 0)
        text += fmt::format("{}.", std::abs(Days()));
    text += fmt::format("{:02}:{:02}:{:02}", std::abs(Hours()), std::abs(Minutes()), std::abs(Seconds()));
    if (const std::int64_t fraction = ticks % TicksPerSecond; fraction != 0)
        text += fmt::format(".{:07}", std::abs(fraction));
    return text;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(ticks, other.ticks, &sum))
        ThrowTooLong();
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(ticks, other.ticks, &difference))
        ThrowTooLong();
    return TimeSpan(difference);
}

}  // namespace Base
