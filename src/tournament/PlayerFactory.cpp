/*
 * Finds players by id or social network id and turns to the session's profile request when a fetch
 * is needed. The local player is held apart from the cache and wins any look-up of its id.
 * Look-ups by social id search the cached players first and, on a match, continue as a look-up by
 * PlayerID.
 */
#include "tournament/PlayerFactory.h"

#include "backend/identity/TestDevice.h"
#include "foundation/time/TimeUtil.h"
#include "tournament/RallyhubSession.h"

namespace Zarel::Ondrel::Rallyhub {

std::shared_ptr<Player> PlayerFactory::GetCached(const std::uint64_t& id) {
    // The id is compared on each call, so a local player whose PlayerID changes is found under the
    // new id at once.
    if (localPlayer && localPlayer->PlayerID == id)
        return localPlayer;
    std::shared_ptr<Player> cached = CachingObjectFactory::GetCached(id);
    // The key and the object's own id must agree. If the object under 12 now says 30, the entry
    // for 12 is removed and the look-up reports nothing.
    if (cached && cached->PlayerID != id) {
        // Its profile answer would overwrite another player.
        Forget(id);
        return nullptr;
    }
    return cached;
}

std::shared_ptr<LocalPlayer> PlayerFactory::GetCachedOrCreateNewLocalPlayer(std::uint64_t localPlayerID) {
    // The id counts only when the slot is empty: after a call with 7, a call with 9 returns the
    // same player until ResetLocalPlayer.
    if (!localPlayer) {
        localPlayer = std::make_shared<LocalPlayer>(Session(), localPlayerID);
        localPlayer->TestPlayer = TestDevice::IsTestDevice();
    }
    return localPlayer;
}

std::shared_ptr<Player> PlayerFactory::CreateNew(const std::uint64_t& id) {
    return std::make_shared<Player>(Session(), id);
}

void PlayerFactory::Fetch(const std::uint64_t& id, Base::DateTime, const PlayerFetchContext& context,
                          RallyhubCallback<Player> callback) {
    // Sends the hint's tournament ids with the player's id; the time requirement stays behind.
    Session().GetPlayerProfile(id, std::nullopt, std::nullopt, context.TournamentScheduleID, context.TournamentID,
                               std::string(RallyhubSession::NoActionRequirement), std::move(callback));
}

void PlayerFactory::GetBySocialNetworkID(SocialNetwork network, const std::string& socialNetworkID,
                                         Base::DateTime timeRequirement, PlayerFetchContext context,
                                         RallyhubCallback<Player> callback) {
    if (socialNetworkID.empty()) {
        // Reports a BadRequest error with the minimum date and a null player, inside this call, so
        // the caller's code runs before the method returns.
        callback(std::make_shared<Response<Player>>(nullptr, Headers(), Base::DateTime::MinValue(),
                                                    Error(ErrorType::BadRequest, "The player's id was not supplied")),
                 nullptr);
        return;
    }
    // Goes through the held players one by one, so the cost grows with the cache, and the first
    // match decides.
    for (const std::shared_ptr<Player>& player : Values())
        if (player->GetSocialNetworkID(network) == socialNetworkID) {
            Get(player->PlayerID, timeRequirement, context, std::move(callback));
            return;
        }
    // No held player matches, so the service is asked by network and social id, with 0 as the
    // player id.
    Session().GetPlayerProfile(0, network, socialNetworkID, context.TournamentScheduleID, context.TournamentID,
                               std::string(RallyhubSession::NoActionRequirement), std::move(callback));
}

void PlayerFactory::GetFromGameServices(const std::string& gameServicesID, RallyhubCallback<Player> callback) {
    // Subtracts an hour from the estimated time, so a call at 10:30 asks with 9:30 as its time
    // requirement.
    GetBySocialNetworkID(SocialNetwork::GooglePlus, gameServicesID,
                         ::Zarel::Util::TimeUtil::BestGuessCurrentDateTime().AddHours(-1), {}, std::move(callback));
}

}  // namespace Zarel::Ondrel::Rallyhub
