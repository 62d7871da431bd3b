#pragma once

#include "base/time/DateTime.h"

namespace Base {

/// The one source of time. This class reads the system's clocks; tests put a ManualClock in its place. Any thread.
class Clock {
public:
    virtual ~Clock() = default;

    static Clock& Instance();

    virtual DateTime UtcNow() const;
    /// Time since the machine started, sleep included. Setting the date does not move it.
    virtual TimeSpan Uptime() const;
    /// How far local time is ahead of UTC at that moment.
    virtual TimeSpan LocalOffset(DateTime utc) const;
    /// False for a clock that moves only when told to, so that waiting on it would be in vain.
    virtual bool RunsByItself() const { return true; }

    std::int64_t UptimeMilliseconds() const { return Uptime().Ticks() / TimeSpan::TicksPerMillisecond; }
};

}  // namespace Base
