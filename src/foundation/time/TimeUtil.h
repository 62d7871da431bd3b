#pragma once

#include "base/time/DateTime.h"

#include <cstdint>

/// The time as well as it is known, and how long the app has been used. Integers are milliseconds. Any thread.
namespace Zarel::Util::TimeUtil {

/// Posted when the server time that `NeedAccurateTime` asked for has arrived.
inline constexpr char ServerTimeReceivedNotification[] = "QMServerTimeReceivedNotification";

/// Since 1970 by a server, or by the device's clock until one has answered.
std::int64_t CurrentTime();
Base::DateTime CurrentDate();

/// UTC by a server, or else the boot time plus the uptime; then plus `TimeOffset`. It never trusts the device's clock,
/// so it counts from 1970 as long as no boot time is known.
Base::DateTime BestGuessCurrentDateTime();
bool HasServerTime();

/// When the device started, since 1970; 0 if that was never learnt.
std::int64_t BootTime();

Base::TimeSpan TimeOffset();
void SetTimeOffset(Base::TimeSpan offset);

/// Since launch, pauses included.
std::int64_t AppRunningTime();
/// In the foreground since the last resume.
std::int64_t AppCurrentSessionTime();
/// In the foreground over all launches.
std::int64_t AppTotalSessionTime();

/// Polls the time servers until a server time is known. Main thread only.
void NeedAccurateTime();

/// Stops at the ends of the calendar.
Base::DateTime ConvertMillisecondsSince1970ToDateTime(std::int64_t millisecondsSince1970);
/// To the nearest millisecond. Like the helpers below, raises `RangeError` beyond the calendar.
Base::DateTime ConvertSecondsSince1970ToDateTime(double secondsSince1970);
/// A date of unspecified kind counts as local.
double ToSecondsSince1970(Base::DateTime date);

/// One to seven days later.
Base::DateTime GetNextDateOnDayOfWeek(Base::DateTime referenceDate, Base::DayOfWeek day);
/// Up to six days earlier.
Base::DateTime GetLastDateOnDayOfWeek(Base::DateTime referenceDate, Base::DayOfWeek day);
/// Rounds down to a multiple of the span, unless that is zero.
Base::DateTime Truncate(Base::DateTime dateTime, Base::TimeSpan timeSpan);

}  // namespace Zarel::Util::TimeUtil
