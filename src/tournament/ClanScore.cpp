/*
 * Tells whether a ranked clan is the local player's by comparing ids; a score without a tournament
 * answers false.
 */
#include "tournament/ClanScore.h"

#include "tournament/Tournament.h"

namespace Zarel::Ondrel::Rallyhub {

bool ClanScore::IsLocalPlayerScore() const {
    const std::shared_ptr<Rallyhub::Tournament> tournament = Tournament();
    return tournament && ClanID == tournament->PlayerClanID;
}

}  // namespace Zarel::Ondrel::Rallyhub
