/*
 * Looks up the player and the clan behind a score through the session's factories, and tells
 * whether the score is the local player's.
 */
#include "tournament/PlayerScore.h"

#include "base/Errors.h"
#include "tournament/RallyhubSession.h"

namespace Zarel::Ondrel::Rallyhub {

void PlayerScore::GetPlayer(RallyhubCallback<Player> callback) {
    const std::shared_ptr<Rallyhub::Tournament> tournament = Tournament();
    const std::shared_ptr<TournamentSchedule> schedule = tournament ? tournament->TournamentSchedule() : nullptr;
    // Without a tournament or schedule, the context carries 0 for the ID that can't be read.
    const PlayerFetchContext context{schedule ? schedule->TournamentScheduleID : 0,
                                     tournament ? tournament->TournamentID : 0};
    Session().PlayerFactory->Get(PlayerID, RallyhubSession::NoTimeRequirement(), context, std::move(callback));
}

void PlayerScore::GetClan(RallyhubCallback<Clan> callback) {
    if (!Session().ClanFactory)
        throw Base::InvalidOperationError("Finding a score's clan needs the session's clan factory");
    Session().ClanFactory->Get(ClanID, RallyhubSession::NoTimeRequirement(), {}, std::move(callback));
}

bool PlayerScore::IsLocalPlayerScore() const {
    // When the session has no local player yet, this makes it obtain one under ID 0.
    return PlayerID == Session().LocalPlayer()->PlayerID;
}

}  // namespace Zarel::Ondrel::Rallyhub
