/*
 * Answers questions about the current time from the sources of `TimeManager`, and about boot and
 * usage from `UptimeLedger`. `CurrentTime` falls back to the wall clock source, whereas
 * `BestGuessCurrentDateTime` falls back to boot time plus uptime and adds the adjustable offset. A
 * fetch started by `NeedAccurateTime` polls until a server time is there, then stops and gives the
 * ledger a boot time derived from it.
 */
#include "foundation/time/TimeUtil.h"

#include "base/Arithmetic.h"
#include "base/Services.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/time/TimeManager.h"
#include "foundation/time/UptimeLedger.h"

#include <algorithm>
#include <atomic>

namespace Zarel::Util::TimeUtil {
namespace {

using Base::DateTime;
using Base::TimeSpan;

constexpr int DaysPerWeek = 7;

struct BestGuess {
    // Atomic, so that one thread can set the offset while others read it without a lock.
    std::atomic<TimeSpan> Offset;
};

/// Runs the poller until some source has a server's time.
class AccurateTimeFetch : public Base::Trackable {
public:
    void Start() {
        if (HasServerTime() || std::exchange(fetching, true))
            return;
        // Observing comes before polling, so that an answer arriving at once isn't missed.
        NotificationCenter::DefaultCenter().AddObserver(this, &AccurateTimeFetch::GotServerTime,
                                                        TimeManager::TimestampChangedNotification);
        TimeManager::Instance().StartNTPTimeUpdates();
        if (!fetching)  // The answer came while starting, and its stop was overtaken by the start.
            TimeManager::Instance().StopNTPTimeUpdates();
    }

private:
    void GotServerTime() {
        // The notification is posted for every source that is set, the wall clock included, so its
        // arrival alone proves nothing.
        if (!HasServerTime())
            return;
        fetching = false;
        NotificationCenter& center = NotificationCenter::DefaultCenter();
        center.RemoveObserver(this);
        TimeManager::Instance().StopNTPTimeUpdates();
        center.PostNotification(ServerTimeReceivedNotification, nullptr);
        // The boot time is the current time less the uptime: at 1,000,000 ms with 400,000 ms of
        // uptime it is 600,000.
        UptimeLedger::Instance().SetBootTime(Base::WrappingSubtract(CurrentTime(), TimeManager::GetElapsedRealtime()));
    }

    bool fetching = false;
};

/// Whoever asks for the time also opens the ledger, so that the foreground is counted from the first question on.
TimeManager& Sources() {
    UptimeLedger::Instance();
    return TimeManager::Instance();
}

int DaysBetween(Base::DayOfWeek earlier, Base::DayOfWeek later) {
    // Adding a week keeps the left side of `%` from going negative: from day 6 to day 1 is (1 - 6
    // + 7) % 7 = 2.
    return (static_cast<int>(later) - static_cast<int>(earlier) + DaysPerWeek) % DaysPerWeek;
}

}  // namespace

std::int64_t CurrentTime() {
    const TimeManager& sources = Sources();
    // The name found is a temporary string that the call sees through a view, so both must stay in
    // one expression. If none is found, the wall clock answers.
    return sources.CurrentTimeMillis(sources.AnySourceForTimestampType(Timestamp::TimestampType::ServerTime));
}

DateTime CurrentDate() {
    return ConvertMillisecondsSince1970ToDateTime(CurrentTime());
}

DateTime BestGuessCurrentDateTime() {
    const std::int64_t now =
        HasServerTime() ? CurrentTime() : Base::WrappingAdd(BootTime(), TimeManager::GetElapsedRealtime());
    return ConvertMillisecondsSince1970ToDateTime(now) + TimeOffset();
}

bool HasServerTime() {
    return Sources().HasServerTime();
}

std::int64_t BootTime() {
    return UptimeLedger::Instance().BootTime();
}

TimeSpan TimeOffset() {
    return Base::Services::Get<BestGuess>().Offset;
}

void SetTimeOffset(TimeSpan offset) {
    Base::Services::Get<BestGuess>().Offset = offset;
}

std::int64_t AppRunningTime() {
    return UptimeLedger::Instance().RunningTime();
}

std::int64_t AppCurrentSessionTime() {
    return UptimeLedger::Instance().CurrentSessionTime();
}

std::int64_t AppTotalSessionTime() {
    return UptimeLedger::Instance().TotalSessionTime();
}

void NeedAccurateTime() {
    Base::Services::Get<AccurateTimeFetch>().Start();
}

DateTime ConvertMillisecondsSince1970ToDateTime(std::int64_t millisecondsSince1970) {
    // Integer division rounds towards zero, which moves both limits inwards, so neither falls
    // outside the calendar.
    constexpr std::int64_t Earliest = -DateTime::UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t Latest = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    return DateTime::FromUnixMilliseconds(std::clamp(millisecondsSince1970, Earliest, Latest));
}

DateTime ConvertSecondsSince1970ToDateTime(double secondsSince1970) {
    return DateTime::UnixEpoch().AddSeconds(secondsSince1970);
}

double ToSecondsSince1970(DateTime date) {
    return (date.ToUniversalTime() - DateTime::UnixEpoch()).TotalSeconds();
}

DateTime GetNextDateOnDayOfWeek(DateTime referenceDate, Base::DayOfWeek day) {
    // From a Wednesday to the next Monday: Monday lies 2 days back, so 7 - 2 = 5 days ahead. On a
    // Monday the distance is 0, which gives a full week.
    return referenceDate.AddDays(DaysPerWeek - DaysBetween(day, referenceDate.DayOfWeek()));
}

DateTime GetLastDateOnDayOfWeek(DateTime referenceDate, Base::DayOfWeek day) {
    return referenceDate.AddDays(-DaysBetween(day, referenceDate.DayOfWeek()));
}

DateTime Truncate(DateTime dateTime, TimeSpan timeSpan) {
    // With a span of 5 ticks, 17 becomes 15. The test for zero also prevents a division by zero.
    return timeSpan == TimeSpan::Zero() ? dateTime : dateTime - TimeSpan(dateTime.Ticks() % timeSpan.Ticks());
}

}  // namespace Zarel::Util::TimeUtil
