/*
 * Keeps a player's profile text with its parsed form and finds the player's clan in a tournament.
 * The clan search goes from the ids known here, through a profile request if needed, to the
 * session's clan factory. Callbacks may be empty and are checked before each call.
 */
#include "tournament/Player.h"

#include "base/Errors.h"
#include "foundation/Log.h"
#include "foundation/json/JSONObject.h"
#include "tournament/RallyhubSession.h"

namespace Zarel::Ondrel::Rallyhub {

// The parsed form must go with the old text, or ProfileData would keep returning the previous
// profile.
void Player::SetRawProfileData(std::optional<std::string> text) {
    rawProfile = std::move(text);
    parsedProfile.reset();
}

Base::DictionaryPtr Player::ProfileData() {
    // Parses only when there is a text and no result yet. A text that does not parse leaves no
    // result, so the next call tries again.
    if (!parsedProfile && rawProfile)
        if (const auto parsed = ::Zarel::Util::JSONObject::Parse(*rawProfile))
            parsedProfile = parsed->ToDictionary();
    return parsedProfile;
}

// An empty result means that no clan is known here for that tournament, not that the player has
// none.
std::optional<std::uint64_t> Player::ClanIDIn(std::int64_t tournament) const {
    const auto found = clans.find(tournament);
    return found == clans.end() ? std::nullopt : std::optional(found->second);
}

void Player::GetClan(std::int64_t tournament, RallyhubCallback<Player, Clan> callback) {
    if (!Session().ClanFactory)
        throw Base::InvalidOperationError("Finding a player's clan needs the session's clan factory");
    // A known clan id skips the profile request and goes straight to the clan factory.
    if (const std::optional<std::uint64_t> clanID = ClanIDIn(tournament)) {
        FetchClan(*clanID, std::move(callback));
        return;
    }
    // Captures the tournament and the callback but not this player, and goes on with the player
    // from the answer. It looks for the clan id just once more, so an answer without one ends the
    // search instead of asking again.
    const auto answered = [tournament, callback](const std::shared_ptr<Response<Player>>& response,
                                                 const std::shared_ptr<Player>& player) {
        if (player)
            if (const std::optional<std::uint64_t> clanID = player->ClanIDIn(tournament)) {
                player->FetchClan(*clanID, callback);
                return;
            }
        // The callback gets the profile response, with neither player nor clan.
        if (callback)
            callback(Rewrap<Player, Clan>(*response, nullptr, nullptr), nullptr, nullptr);
    };
    Session().GetPlayerProfile(PlayerID, std::nullopt, std::nullopt, 0, tournament,
                               std::string(RallyhubSession::NoActionRequirement), answered);
}

void Player::FetchClan(std::uint64_t clanID, RallyhubCallback<Player, Clan> callback) {
    // The application may have let go of its clan factory while the player's profile was asked for.
    if (!Session().ClanFactory) {
        ::Zarel::Util::Log::W("No clan factory to fetch clan {0} of player {1}", clanID, PlayerID);
        // The response is null on this path, so a callback must test it before reading it. The
        // player is still given.
        if (callback)
            callback(nullptr, Self<Player>(), nullptr);
        return;
    }
    // Holding self keeps the player alive until the clan arrives. The clan's own response is not
    // passed on: the callback gets a null response and, if the clan was not found, a null clan.
    const auto answered = [self = Self<Player>(), callback](const std::shared_ptr<Response<Clan>>&,
                                                            const std::shared_ptr<Clan>& clan) {
        if (callback)
            callback(nullptr, self, clan);
    };
    Session().ClanFactory->Get(clanID, RallyhubSession::NoTimeRequirement(), {}, answered);
}

}  // namespace Zarel::Ondrel::Rallyhub
