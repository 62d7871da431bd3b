/*
 * Holds a number of milliseconds together with the kind of time it measures, and converts uptime
 * stamps into other kinds. A conversion needs a reference uptime and the actual time at that
 * moment; the result also carries the uptime it came from.
 */
#include "foundation/time/Timestamp.h"

#include "base/Arithmetic.h"
#include "base/time/Clock.h"
#include "foundation/Log.h"

namespace Zarel::Util {

using enum Timestamp::TimestampType;

Timestamp::Timestamp(std::int64_t timestamp, std::int64_t elapsedRealtimeTimestamp, TimestampType timeType)
    : TimestampMillis(timestamp), TimeType(timeType),
      ElapsedRealtimeTimestamp(timeType == ElapsedRealtime ? timestamp : elapsedRealtimeTimestamp) {}

Timestamp Timestamp::NewCurrentWallClockTimestamp() {
    return {Base::Clock::Instance().UtcNow().ToUnixMilliseconds(), WallClockTime};
}

Timestamp Timestamp::NewElapsedRealtimeTimestamp() {
    return {Base::Clock::Instance().UptimeMilliseconds(), ElapsedRealtime};
}

Timestamp Timestamp::Convert(std::int64_t referenceTimestamp, std::int64_t actualTimestamp,
                             TimestampType newTimeType) const {
    // Other kinds can't be compared with an uptime reference, so they come back unchanged after a
    // warning.
    if (TimeType != ElapsedRealtime) {
        Log::TagW("Timestamp", "Attempt to covert non-ElapsedRealtime timestamp");
        return *this;
    }
    // With reference 5000, actual time 100,000 and a stamp of 7000, the age is -2000 and the
    // result 102,000. A stamp older than the reference has a positive age and lands before the
    // actual time.
    const std::int64_t age = Base::WrappingSubtract(referenceTimestamp, TimestampMillis);
    const std::int64_t converted = newTimeType == TimeSinceNow ? age : Base::WrappingSubtract(actualTimestamp, age);
    return {converted, TimestampMillis, newTimeType};
}

std::int64_t Timestamp::Check() const {
    return TimestampMillis / 1000 + static_cast<int>(TimeType);
}

std::string Timestamp::ToString() const {
    return Base::Format("Timestamp: {0} - {1}", TimestampMillis, TimeType);
}

std::string_view ToString(Timestamp::TimestampType type) {
    switch (type) {
    case ServerTime: return "ServerTime";
    case WallClockTime: return "WallClockTime";
    case TimeSinceNow: return "TimeSinceNow";
    case ElapsedRealtime: return "ElapsedRealtime";
    }
    return "Unknown";
}

}  // namespace Zarel::Util
