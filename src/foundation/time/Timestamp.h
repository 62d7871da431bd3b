#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Zarel::Util {

/// A time in milliseconds, with the clock it is to be read by.
struct Timestamp {
    /// Data streams store these numbers.
    enum class TimestampType {
        ServerTime = 1,       ///< Since 1970, by a server.
        WallClockTime = 2,    ///< Since 1970, by the device.
        TimeSinceNow = 3,     ///< Before now.
        ElapsedRealtime = 4,  ///< A reading of the monotonic clock.
    };

    Timestamp(std::int64_t timestamp, TimestampType timeType) : Timestamp(timestamp, 0, timeType) {}
    /// A monotonic stamp is its own reading, whatever is passed for it.
    Timestamp(std::int64_t timestamp, std::int64_t elapsedRealtimeTimestamp, TimestampType timeType);

    static Timestamp NewCurrentWallClockTimestamp();
    static Timestamp NewElapsedRealtimeTimestamp();

    /// This monotonic stamp by a clock that showed `actualTimestamp` at the monotonic reading `referenceTimestamp`.
    /// A stamp of another kind is logged and returned as it is.
    Timestamp Convert(std::int64_t referenceTimestamp, std::int64_t actualTimestamp, TimestampType newTimeType) const;

    /// A checksum of what survives a data stream: whole seconds and kind.
    std::int64_t Check() const;
    std::string ToString() const;
    bool operator==(const Timestamp&) const = default;

    std::int64_t TimestampMillis;
    TimestampType TimeType;
    std::int64_t ElapsedRealtimeTimestamp;  ///< The monotonic reading it was derived from, or 0.
};

std::string_view ToString(Timestamp::TimestampType type);

}  // namespace Zarel::Util

template <>
struct std::hash<Zarel::Util::Timestamp> {
    std::size_t operator()(const Zarel::Util::Timestamp& stamp) const {
        return static_cast<std::uint32_t>(stamp.Check());
    }
};
