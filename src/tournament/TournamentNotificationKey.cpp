/*
 * Writes the key as text: its timestamp in the "o" format, inside brackets.
 */
#include "tournament/TournamentNotificationKey.h"

#include <fmt/format.h>

namespace Zarel::Ondrel::Rallyhub {

std::string TournamentNotificationKey::ToString() const {
    return fmt::format("[TournamentNotificationKey: {}]", Timestamp.ToString("o"));
}

}  // namespace Zarel::Ondrel::Rallyhub
