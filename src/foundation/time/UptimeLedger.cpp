/*
 * Carries the device's start time and the app's foreground time from launch to launch by setting
 * the monotonic uptime against three numbers in the preferences. The constructor loads them, looks
 * for a restart and subscribes to the lifecycle hub; after that, pause and shutdown save the
 * totals and resume opens a new session. The mutex guards the session fields, while the boot time
 * is atomic and read without it.
 */
#include "foundation/time/UptimeLedger.h"

#include "base/Arithmetic.h"
#include "base/Services.h"
#include "base/text/Numbers.h"
#include "engine/preferences/Preferences.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/threading/ThreadingUtil.h"
#include "foundation/time/TimeManager.h"

namespace Zarel::Util {
namespace {

constexpr std::string_view BootTimeKey = "bootTime";
constexpr std::string_view LastUptimeKey = "lastUptime";
constexpr std::string_view PastSessionsKey = "totalPastSessionTime";

std::int64_t Uptime() {
    return TimeManager::GetElapsedRealtime();
}

// Text that does not parse counts as 0, and with a last uptime of 0 the constructor sees no
// restart.
std::int64_t Stored(std::string_view key) {
    return Base::TryParse<std::int64_t>(Motor::Preferences::GetString(key)).value_or(0);
}

void Store(std::string_view key, std::int64_t value) {
    Motor::Preferences::SetString(key, std::to_string(value));
}

}  // namespace

UptimeLedger& UptimeLedger::Instance() {
    return Base::Services::Get<UptimeLedger>();
}

// With a stored boot time of 1,000,000 and a last uptime of 50,000, a launch at uptime 3,000 moves
// the boot time to 1,050,000.
UptimeLedger::UptimeLedger()
    : launch(Uptime()), bootTime(Stored(BootTimeKey)), sessionStart(launch), pastSessions(Stored(PastSessionsKey)) {
    // An uptime that has gone backwards means a restart, which cannot have come before the last pause.
    if (const std::int64_t lastUptime = Stored(LastUptimeKey); launch < lastUptime)
        SetBootTime(Base::WrappingAdd(BootTime(), lastUptime));

    Oskarn& hub = Oskarn::Instance();
    hub.OnPause += {this, &UptimeLedger::Pause};
    hub.OnShutdown += {this, &UptimeLedger::Pause};
    hub.OnResume += {this, &UptimeLedger::Resume};
}

void UptimeLedger::SetBootTime(std::int64_t millisecondsSince1970) {
    bootTime = millisecondsSince1970;
    ThreadingUtil::Instance().RunOnMotorMainThread(Base::Action(this, &UptimeLedger::StoreBootTime));
}

std::int64_t UptimeLedger::RunningTime() const {
    return Uptime() - launch;
}

std::int64_t UptimeLedger::CurrentSessionTime() const {
    const std::scoped_lock lock(mutex);
    return (Paused() ? sessionEnd : Uptime()) - sessionStart;
}

// `CurrentSessionTime` takes the lock a second time, so the mutex has to be recursive.
std::int64_t UptimeLedger::TotalSessionTime() const {
    const std::scoped_lock lock(mutex);
    return Base::WrappingAdd(pastSessions, CurrentSessionTime());
}

void UptimeLedger::Resume() {
    const std::scoped_lock lock(mutex);
    if (Paused())
        pastSessions = TotalSessionTime();
    sessionStart = Uptime();
}

// `pastSessions` is left alone here, and `Resume` adds the session to it. With 10,000 before and a
// session from 2,000 to 5,000, both come to 13,000, and nothing is counted twice.
void UptimeLedger::Pause() {
    const std::int64_t now = Uptime();
    {
        const std::scoped_lock lock(mutex);
        sessionEnd = now;
    }
    Store(LastUptimeKey, now);
    Store(PastSessionsKey, TotalSessionTime());
}

// The uptime is stored along with the boot time: if the larger one from before a restart stayed,
// the next launch could take it for another restart and add it again.
void UptimeLedger::StoreBootTime() const {
    Store(LastUptimeKey, Uptime());
    Store(BootTimeKey, BootTime());
}

}  // namespace Zarel::Util
