#pragma once

#include "base/time/Clock.h"

#include <atomic>

namespace Base {

/// A clock that stands still until it is stepped. It starts at noon UTC on 1 January 2024, an hour after boot,
/// in a zone without offset.
class ManualClock : public Clock {
public:
    ManualClock();

    /// Makes a new one the Clock service. Do so before starting any timer.
    static ManualClock& Install();

    /// Moves both clocks on. Timers that fall due run on the calling thread, in order, each at its own moment.
    void Advance(TimeSpan span);

    void SetUtcNow(DateTime utc) { utcNow = utc.Ticks(); }
    void SetUptime(TimeSpan span) { uptime = span.Ticks(); }
    void SetLocalOffset(TimeSpan span) { localOffset = span.Ticks(); }

    DateTime UtcNow() const override { return DateTime(utcNow, DateTimeKind::Utc); }
    TimeSpan Uptime() const override { return TimeSpan(uptime); }
    TimeSpan LocalOffset(DateTime) const override { return TimeSpan(localOffset); }
    bool RunsByItself() const override { return false; }

private:
    void MoveTo(TimeSpan newUptime);

    std::atomic<std::int64_t> utcNow;
    std::atomic<std::int64_t> uptime;
    std::atomic<std::int64_t> localOffset = 0;
};

}  // namespace Base
