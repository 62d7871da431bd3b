#pragma once

#include "tournament/Response.h"
#include "tournament/SessionObject.h"
#include "tournament/SocialNetworkIDs.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Zarel::Ondrel::Rallyhub {

class Clan;
class Player;
class Tournament;

/// One entry of a ranking, made fresh by each answer that carries it.
///
/// The tournament is held weakly, since a tournament holds its own scores; a score list holds it for its rows.
class Score : public SessionObject {
public:
    std::int64_t Value = 0;
    std::string Name;

    std::shared_ptr<Rallyhub::Tournament> Tournament() const { return tournament.lock(); }
    void SetTournament(const std::shared_ptr<Rallyhub::Tournament>& value) { tournament = value; }

    virtual bool IsLocalPlayerScore() const = 0;

protected:
    explicit Score(RallyhubSession& session) : SessionObject(session) {}

private:
    std::weak_ptr<Rallyhub::Tournament> tournament;
};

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

class ClanScore : public Score {
public:
    explicit ClanScore(RallyhubSession& session) : Score(session) {}

    std::uint64_t ClanID = 0;
    std::int32_t Rank = 0;
    std::int32_t RankChange = 0;

    /// Whether it is the clan of the local player in the score's tournament.
    bool IsLocalPlayerScore() const override;
};

}  // namespace Zarel::Ondrel::Rallyhub
