#pragma once

#include "base/Ref.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace Zarel::Util {

/// What `TimeUtil` remembers from launch to launch: when the device started, and how long the app has been in the
/// foreground. All in milliseconds. Any thread.
class UptimeLedger : public Base::Trackable {
public:
    static UptimeLedger& Instance();

    UptimeLedger();

    std::int64_t BootTime() const { return bootTime; }
    /// Stored in the dispatcher's next pump.
    void SetBootTime(std::int64_t millisecondsSince1970);

    std::int64_t RunningTime() const;
    std::int64_t CurrentSessionTime() const;
    std::int64_t TotalSessionTime() const;

private:
    bool Paused() const { return sessionStart < sessionEnd; }
    void Resume();
    void Pause();
    void StoreBootTime() const;

    const std::int64_t launch;
    std::atomic<std::int64_t> bootTime;

    mutable std::recursive_mutex mutex;
    std::int64_t sessionStart;
    std::int64_t sessionEnd = 0;
    std::int64_t pastSessions;
};

}  // namespace Zarel::Util
