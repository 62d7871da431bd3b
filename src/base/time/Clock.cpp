/*
 * Reads the system's clocks through one helper that returns ticks. UTC adds the time since 1970 to
 * the Unix epoch, while uptime uses CLOCK_BOOTTIME, which also counts time spent suspended.
 */
#include "base/time/Clock.h"

#include "base/Services.h"

#include <ctime>

namespace Base {
namespace {

TimeSpan ReadSystemClock(clockid_t clock) {
    constexpr int NanosecondsPerTick = 100;
    timespec time{};
    clock_gettime(clock, &time);
    // Part of a tick is dropped: 1 s and 250 ns give 10,000,002 ticks.
    return TimeSpan(time.tv_sec * TimeSpan::TicksPerSecond + time.tv_nsec / NanosecondsPerTick);
}

}  // namespace

Clock& Clock::Instance() {
    return Services::Get<Clock>();
}

DateTime Clock::UtcNow() const {
    return DateTime::UnixEpoch() + ReadSystemClock(CLOCK_REALTIME);
}

TimeSpan Clock::Uptime() const {
    return ReadSystemClock(CLOCK_BOOTTIME);
}

TimeSpan Clock::LocalOffset(DateTime utc) const {
    const std::time_t seconds = (utc - DateTime::UnixEpoch()).Ticks() / TimeSpan::TicksPerSecond;
    std::tm local{};
    // `tm_gmtoff` is in seconds east of UTC, summer time included. A moment that cannot be
    // converted counts as having no offset.
    return localtime_r(&seconds, &local) ? TimeSpan(local.tm_gmtoff * TimeSpan::TicksPerSecond) : TimeSpan::Zero();
}

}  // namespace Base
