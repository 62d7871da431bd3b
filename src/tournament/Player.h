#pragma once

#include "base/Variant.h"
#include "tournament/Response.h"
#include "tournament/SessionObject.h"
#include "tournament/SocialNetworkIDs.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Zarel::Ondrel::Rallyhub {

class Clan;

enum class TrophyType : std::int32_t { Unknown = 0, ClanWin = 1, OveralMVP = 2, ClanMVP = 3 };

enum class LocalPlayerRegistrationState : std::int32_t { Unknown = 0, NewPlayer = 1, ExistingPlayer = 2 };

/// The fetch hint of the player cache: a player fetched for a tournament comes with its clan in it.
struct PlayerFetchContext {
    std::int64_t TournamentScheduleID = 0;
    std::int64_t TournamentID = 0;
};

/// Any player's public profile, refilled in place by every answer that carries it.
class Player : public SessionObject {
public:
    Player(RallyhubSession& session, std::uint64_t playerID) : SessionObject(session), PlayerID(playerID) {}

    std::uint64_t PlayerID;
    std::string Name;
    bool DisplaySocialImage = false;
    std::int64_t CheaterType = 0;
    Base::DateTime LastOnlineDate;
    std::int32_t ClanWinTrophies = 0;
    std::int32_t OverallMVPTrophies = 0;
    std::int32_t ClanMVPTrophies = 0;
    std::int32_t TournamentsParticipated = 0;

    void IncrementClanWinTrophies() { ++ClanWinTrophies; }
    void IncrementOverallMVPTrophies() { ++OverallMVPTrophies; }
    void IncrementClanMVPTrophies() { ++ClanMVPTrophies; }

    const std::optional<std::string>& RawProfileData() const { return rawProfile; }
    /// Forgets the parsed form.
    void SetRawProfileData(std::optional<std::string> text);
    /// The profile text as a JSON object, parsed on first read; none for a text that is none, or no object.
    Base::DictionaryPtr ProfileData();

    bool HasSocialNetwork(SocialNetwork network) const { return socialIDs.Has(network); }
    std::size_t SocialNetworkIDCount() const { return socialIDs.Count(); }
    const SocialNetworkIDs::Pairs& GetSocialNetworkIDs() const { return socialIDs.All(); }
    std::optional<std::string> GetSocialNetworkID(SocialNetwork network) const { return socialIDs.Find(network); }
    std::optional<SocialNetwork> MainSocialNetwork() const { return socialIDs.Main(); }
    void SetSocialNetworkID(SocialNetwork network, std::string id, bool isMain) {
        socialIDs.Set(network, std::move(id), isMain);
    }
    bool RemoveSocialNetworkID(SocialNetwork network) { return socialIDs.Remove(network); }
    const SocialNetworkIDs& SocialNetworks() const { return socialIDs; }

    void SetClanID(std::int64_t tournament, std::uint64_t clanID) { clans[tournament] = clanID; }
    std::optional<std::uint64_t> ClanIDIn(std::int64_t tournament) const;
    /// The player's clan in a tournament, asking for the player's profile when it is not known. Raises
    /// `InvalidOperationError`, and sends nothing, when the session has no clan factory; one that is gone by the time
    /// the profile comes gives the callback no clan.
    void GetClan(std::int64_t tournament, RallyhubCallback<Player, Clan> callback);

private:
    void FetchClan(std::uint64_t clanID, RallyhubCallback<Player, Clan> callback);

    std::optional<std::string> rawProfile;
    Base::DictionaryPtr parsedProfile;
    SocialNetworkIDs socialIDs;
    std::map<std::int64_t, std::uint64_t> clans;
};

}  // namespace Zarel::Ondrel::Rallyhub
