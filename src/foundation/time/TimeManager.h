#pragma once

#include "base/OrderedMap.h"
#include "base/Ref.h"
#include "foundation/time/Timestamp.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarel::Util {

class NtpPoller;

/// The named time sources. Each pairs a known time with the monotonic reading at which it was true, so its time goes
/// on through sleep and does not move when the user sets the clock. Any thread.
class TimeManager : public Base::Trackable {
public:
    /// Posted on the main thread whenever a source is set, with its name under `TimestampSourceKey`.
    static constexpr char TimestampChangedNotification[] = "QMTimeManagerTimestampChanged";
    static constexpr char TimestampSourceKey[] = "source";

    static constexpr char SourceNTP[] = "ntp";
    static constexpr char SourceWallClock[] = " wallClock";
    static constexpr char SourceAnalytics[] = "analytics";

    /// None, like a name that is not registered, stands for the wall clock.
    using Source = std::optional<std::string_view>;

    static TimeManager& Instance();
    static void UnitTestResetInstance();

    TimeManager();
    ~TimeManager();

    /// Milliseconds since the device started, sleep included.
    static std::int64_t GetElapsedRealtime() { return QMGetMonotonicTime(); }
    static std::int64_t QMGetMonotonicTime();

    /// Milliseconds since 1970 by the device's clock, or by a source.
    static std::int64_t CurrentTimeMillis();
    std::int64_t CurrentTimeMillis(Source source) const;

    /// Registers or replaces a source. The second argument is the monotonic reading at which the first was true.
    void SetActualTimestamp(Timestamp actualTimestamp, std::int64_t referenceTimestamp, std::string source);
    void SetReceivedTimestampFromServer(std::int64_t timeFromServer, std::int64_t responseTimeFromClient,
                                        std::string source);
    void RemoveTimestamp(std::string_view source);

    /// In the order of registration.
    std::vector<std::string> GetAllTimeSources() const;
    /// Of the sources of that kind the backend's, or else the last.
    std::optional<std::string> AnySourceForTimestampType(Timestamp::TimestampType type) const;
    bool HasServerTime() const;

    /// A monotonic stamp in the source's time.
    std::optional<Timestamp> ConvertElapsedRealtime(std::optional<Timestamp> timestamp, Source source) const;
    /// The same; but while no server time is known, as the time before the monotonic reading `currentTimestamp`,
    /// unless that is 0. Stamps of other kinds pass unchanged.
    std::optional<Timestamp> ConvertAnyTimestamp(std::optional<Timestamp> timestamp, std::int64_t currentTimestamp,
                                                 Source source) const;

    /// Keeps `SourceNTP` up to date from the time servers of the settings.
    void StartNTPTimeUpdates();
    void StopNTPTimeUpdates();

    void OnPublished();
    void ReleaseThreads();

private:
    struct ReferenceTimestamp {
        Timestamp Actual;
        std::int64_t Reference;
    };

    static ReferenceTimestamp WallClockNow();
    ReferenceTimestamp ReferenceOf(Source source) const;
    Timestamp InTimeOf(Source source, const Timestamp& timestamp) const;
    void Announce(std::string source);

    mutable std::mutex mutex;
    Base::OrderedMap<std::string, ReferenceTimestamp> references;
    std::unique_ptr<NtpPoller> poller;
};

}  // namespace Zarel::Util
