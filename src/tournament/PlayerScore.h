#pragma once

#include "tournament/Score.h"
#include "tournament/SocialNetworkIDs.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Zarel::Ondrel::Rallyhub {

class Clan;
class Player;

/// A player's entry in a ranking.
class PlayerScore : public Score {
public:
    explicit PlayerScore(RallyhubSession& session) : Score(session) {}

    std::uint64_t PlayerID = 0;
    std::uint64_t ClanID = 0;
    std::int32_t ClanRank = 0;
    std::int32_t ClanRankChange = 0;
    std::int32_t OverallRank = 0;
    std::int32_t OverallRankChange = 0;
    bool DisplaySocialImage = false;
    Base::DateTime LastOnlineDate;
    std::optional<std::string> ScoreData;

    bool HasSocialNetwork(SocialNetwork network) const { return socialIDs.Has(network); }
    const SocialNetworkIDs::Pairs& GetSocialNetworkIDs() const { return socialIDs.All(); }
    std::optional<std::string> GetSocialNetworkID(SocialNetwork network) const { return socialIDs.Find(network); }
    std::optional<SocialNetwork> MainSocialNetwork() const { return socialIDs.Main(); }
    void SetSocialNetworkID(SocialNetwork network, std::string id, bool isMain) {
        socialIDs.Set(network, std::move(id), isMain);
    }

    /// The player's profile, from the cache when there is one.
    void GetPlayer(RallyhubCallback<Player> callback);
    /// Raises `InvalidOperationError`, and sends nothing, when the session has no clan factory.
    void GetClan(RallyhubCallback<Clan> callback);

    bool IsLocalPlayerScore() const override;

private:
    SocialNetworkIDs socialIDs;
};

}  // namespace Zarel::Ondrel::Rallyhub
