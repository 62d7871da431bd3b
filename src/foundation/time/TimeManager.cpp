/*
 * Keeps a table of named sources, each a known time paired with an uptime reading, and computes
 * any source's time from the uptime that has passed since. Setting a source replaces its pair and
 * then announces the name; reading one looks up the pair and leaves the arithmetic to
 * `Timestamp::Convert`. One mutex guards the table, and it is held just for the lookup or change
 * itself. The poller feeds the network source through the same setter as everybody else.
 */
#include "foundation/time/TimeManager.h"

#include "base/Services.h"
#include "base/time/Clock.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/time/NtpPoller.h"

namespace Zarel::Util {

using enum Timestamp::TimestampType;

TimeManager& TimeManager::Instance() {
    return Base::Services::Get<TimeManager>();
}

void TimeManager::UnitTestResetInstance() {
    Base::Services::Emplace<TimeManager>();
}

TimeManager::TimeManager()
    : references{{SourceWallClock, WallClockNow()}}, poller(std::make_unique<NtpPoller>(*this)) {}

// Defined here, where `NtpPoller` is a complete type, as the `unique_ptr` needs for deleting it.
TimeManager::~TimeManager() = default;

void TimeManager::OnPublished() {
    Announce(SourceWallClock);
}

void TimeManager::ReleaseThreads() {
    poller->Close();
}

std::int64_t TimeManager::QMGetMonotonicTime() {
    return Base::Clock::Instance().UptimeMilliseconds();
}

std::int64_t TimeManager::CurrentTimeMillis() {
    return Base::DateTime::UtcNow().ToUnixMilliseconds();
}

std::int64_t TimeManager::CurrentTimeMillis(Source source) const {
    return InTimeOf(source, Timestamp::NewElapsedRealtimeTimestamp()).TimestampMillis;
}

void TimeManager::SetActualTimestamp(Timestamp actualTimestamp, std::int64_t referenceTimestamp, std::string source) {
    {
        // The lock ends before the announcement. The mutex isn't recursive, so an observer that
        // ran within the call and asked for a time would otherwise block on it.
        const std::scoped_lock lock(mutex);
        references.Set(source, {actualTimestamp, referenceTimestamp});
    }
    Announce(std::move(source));
}

void TimeManager::SetReceivedTimestampFromServer(std::int64_t timeFromServer, std::int64_t responseTimeFromClient,
                                                 std::string source) {
    SetActualTimestamp({timeFromServer, ServerTime}, responseTimeFromClient, std::move(source));
}

void TimeManager::RemoveTimestamp(std::string_view source) {
    const std::scoped_lock lock(mutex);
    references.Remove(source);
}

std::vector<std::string> TimeManager::GetAllTimeSources() const {
    const std::scoped_lock lock(mutex);
    std::vector<std::string> names;
    for (const auto& [name, reference] : references)
        names.push_back(name);
    return names;
}

std::optional<std::string> TimeManager::AnySourceForTimestampType(Timestamp::TimestampType type) const {
    const std::scoped_lock lock(mutex);
    std::optional<std::string> found;
    for (const auto& [name, reference] : references)
        if (reference.Actual.TimeType == type && found != SourceAnalytics)
            found = name;
    return found;
}

bool TimeManager::HasServerTime() const {
    return AnySourceForTimestampType(ServerTime).has_value();
}

std::optional<Timestamp> TimeManager::ConvertElapsedRealtime(std::optional<Timestamp> timestamp, Source source) const {
    return timestamp ? std::optional(InTimeOf(source, *timestamp)) : std::nullopt;
}

std::optional<Timestamp> TimeManager::ConvertAnyTimestamp(std::optional<Timestamp> timestamp,
                                                          std::int64_t currentTimestamp, Source source) const {
    if (!timestamp || timestamp->TimeType != ElapsedRealtime)
        return timestamp;
    if (currentTimestamp == 0 || HasServerTime())
        return InTimeOf(source, *timestamp);
    // With a stamp of 4000 and a current reading of 9000, the result is 5000 ms of type
    // `TimeSinceNow`.
    return timestamp->Convert(currentTimestamp, 0, TimeSinceNow);
}

void TimeManager::StartNTPTimeUpdates() {
    poller->Start();
}

void TimeManager::StopNTPTimeUpdates() {
    poller->Stop();
}

TimeManager::ReferenceTimestamp TimeManager::WallClockNow() {
    return {Timestamp::NewCurrentWallClockTimestamp(), GetElapsedRealtime()};
}

TimeManager::ReferenceTimestamp TimeManager::ReferenceOf(Source source) const {
    const std::scoped_lock lock(mutex);
    // Tries the requested name, then the wall clock. As that source can be removed too, a fresh
    // reading is the last resort.
    for (const std::string_view name : {source.value_or(SourceWallClock), std::string_view(SourceWallClock)})
        if (const ReferenceTimestamp* reference = references.Find(name))
            return *reference;
    return WallClockNow();
}

Timestamp TimeManager::InTimeOf(Source source, const Timestamp& timestamp) const {
    // The pair is copied out under one lock, so its time and its reading belong together even if
    // the source is replaced meanwhile.
    const auto [actual, reference] = ReferenceOf(source);
    return timestamp.Convert(reference, actual.TimestampMillis, actual.TimeType);
}

void TimeManager::Announce(std::string source) {
    NotificationCenter::DefaultCenter().PostNotificationOnMainThread(
        TimestampChangedNotification, this, Base::Dictionary{{TimestampSourceKey, std::move(source)}});
}

}  // namespace Zarel::Util
