/*
 * Makes players, tournaments and schedules and asks the session for them, while look-up and
 * storage come from CachingObjectFactory. CreateNew gives an object that holds just the session
 * and an id, and Fetch sends the request whose answer reaches the caller's callback. The local
 * player sits in a slot of its own that is tried before the cache. Tournament and schedule fetches
 * share one request, GetTournaments, and each narrows its combined answer to its own type.
 */
#include "tournament/Factories.h"

#include "backend/identity/TestDevice.h"
#include "foundation/time/TimeUtil.h"
#include "tournament/RallyhubSession.h"

#include <algorithm>

namespace Zarel::Ondrel::Rallyhub {

std::shared_ptr<Player> PlayerFactory::GetCached(const std::uint64_t& id) {
    // The slot comes first, so the local player's id yields the LocalPlayer object even if the
    // cache holds another object under that id.
    if (localPlayer && localPlayer->PlayerID == id)
        return localPlayer;
    // The base class must be named here, as a plain GetCached would call this override again
    // without end.
    std::shared_ptr<Player> cached = CachingObjectFactory::GetCached(id);
    // PlayerID is a public field and can change after the object was stored. An object held under
    // 5 whose PlayerID is now 9 is dropped when 5 is looked up, and the caller gets null.
    if (cached && cached->PlayerID != id) {
        // Its profile answer would overwrite another player.
        Forget(id);
        return nullptr;
    }
    return cached;
}

std::shared_ptr<LocalPlayer> PlayerFactory::GetCachedOrCreateNewLocalPlayer(std::uint64_t localPlayerID) {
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
    // The player is named by its id, so network and social id stay empty.
    Session().GetPlayerProfile(id, std::nullopt, std::nullopt, context.TournamentScheduleID, context.TournamentID,
                               std::string(RallyhubSession::NoActionRequirement), std::move(callback));
}

void PlayerFactory::GetBySocialNetworkID(SocialNetwork network, const std::string& socialNetworkID,
                                         Base::DateTime timeRequirement, PlayerFetchContext context,
                                         RallyhubCallback<Player> callback) {
    if (socialNetworkID.empty()) {
        // The answer comes at once, before this method returns, and no request is sent.
        callback(std::make_shared<Response<Player>>(nullptr, Headers(), Base::DateTime::MinValue(),
                                                    Error(ErrorType::BadRequest, "The player's id was not supplied")),
                 nullptr);
        return;
    }
    // A cached player that already has this social id turns the call into an ordinary Get by
    // PlayerID, which takes the time requirement into account. A player with no id on this network
    // yields an empty optional and never matches.
    for (const std::shared_ptr<Player>& player : Values())
        if (player->GetSocialNetworkID(network) == socialNetworkID) {
            Get(player->PlayerID, timeRequirement, context, std::move(callback));
            // The callback has been moved away, so the loop must not go on to another match.
            return;
        }
    // Here the id is 0 and the network with its social id names the player.
    Session().GetPlayerProfile(0, network, socialNetworkID, context.TournamentScheduleID, context.TournamentID,
                               std::string(RallyhubSession::NoActionRequirement), std::move(callback));
}

void PlayerFactory::GetFromGameServices(const std::string& gameServicesID, RallyhubCallback<Player> callback) {
    // The time requirement lies one hour before the estimated present: at 15:00 it is 14:00. The
    // empty context leaves both tournament ids at 0.
    GetBySocialNetworkID(SocialNetwork::GooglePlus, gameServicesID,
                         ::Zarel::Util::TimeUtil::BestGuessCurrentDateTime().AddHours(-1), {}, std::move(callback));
}

std::shared_ptr<Tournament> TournamentFactory::CreateNew(const std::int64_t& id) {
    return std::make_shared<Tournament>(Session(), id);
}

void TournamentFactory::Fetch(const std::int64_t& id, Base::DateTime, const NoHint&,
                              RallyhubCallback<Tournament> callback) {
    // The id is captured by value because the parameter is a reference that may be gone when the
    // answer arrives.
    const auto answered = [id, callback](const std::shared_ptr<Response<TournamentSchedule, Tournament[]>>& response,
                                         const std::shared_ptr<TournamentSchedule>&,
                                         const std::vector<std::shared_ptr<Tournament>>& tournaments) {
        if (!callback)
            return;
        // The answer carries a list, so the tournament is picked by id. If it is absent, the
        // callback still gets the rewrapped response, with a null tournament.
        const auto found = std::ranges::find(tournaments, id, &Tournament::TournamentID);
        std::shared_ptr<Tournament> value = found == tournaments.end() ? nullptr : *found;
        callback(Rewrap<Tournament>(*response, value), value);
    };
    // Schedule id 0 and a tournament id ask by tournament; the schedule factory fills the same two
    // arguments the other way round.
    Session().GetTournaments(0, id, ::Zarel::Util::TimeUtil::CurrentDate(),
                             std::string(RallyhubSession::NoActionRequirement), answered);
}

std::shared_ptr<TournamentSchedule> TournamentScheduleFactory::CreateNew(const std::int64_t& id) {
    return std::make_shared<TournamentSchedule>(Session(), id);
}

void TournamentScheduleFactory::Fetch(const std::int64_t& id, Base::DateTime, const NoHint&,
                                      RallyhubCallback<TournamentSchedule> callback) {
    // The cached schedule's LastUpdate goes along with the request, or the minimum date when none
    // is cached. The caller's time requirement is not used.
    const std::shared_ptr<TournamentSchedule> cached = GetCached(id);
    const Base::DateTime last = cached ? cached->LastUpdate : Base::DateTime::MinValue();
    // The tournaments in the answer are ignored here, and the callback gets the schedule alone.
    const auto answered = [callback](const std::shared_ptr<Response<TournamentSchedule, Tournament[]>>& response,
                                     const std::shared_ptr<TournamentSchedule>& schedule,
                                     const std::vector<std::shared_ptr<Tournament>>&) {
        if (callback)
            callback(Rewrap<TournamentSchedule>(*response, schedule), schedule);
    };
    Session().GetTournaments(id, 0, last, std::string(RallyhubSession::NoActionRequirement), answered);
}

}  // namespace Zarel::Ondrel::Rallyhub
