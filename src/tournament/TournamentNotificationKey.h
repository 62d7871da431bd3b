#pragma once

#include "base/time/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Zarel::Ondrel::Rallyhub {

/// What the application keeps between runs and hands back to the login: the oldest update of the schedules.
struct TournamentNotificationKey {
    Base::DateTime Timestamp;

    bool operator==(const TournamentNotificationKey& other) const { return Timestamp == other.Timestamp; }
    std::string ToString() const;
};

}  // namespace Zarel::Ondrel::Rallyhub

template <>
struct std::hash<Zarel::Ondrel::Rallyhub::TournamentNotificationKey> {
    std::size_t operator()(const Zarel::Ondrel::Rallyhub::TournamentNotificationKey& key) const noexcept {
        return std::hash<std::int64_t>()(key.Timestamp.Ticks());
    }
};
