#pragma once

#include "tournament/CachingObjectFactory.h"
#include "tournament/SessionObject.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Zarel::Ondrel::Rallyhub {

class ClanScore;
class PlayerScore;
class Tournament;

/// The kinds of ranking that a rankings request asks for.
enum class LeaderboardType : std::int32_t { ClanRankings = 1, OverallMVPs = 2, ClanMVPs = 4 };

constexpr LeaderboardType operator|(LeaderboardType left, LeaderboardType right) {
    return static_cast<LeaderboardType>(static_cast<std::int32_t>(left) | static_cast<std::int32_t>(right));
}
constexpr bool HasFlag(LeaderboardType set, LeaderboardType flag) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

/// One ranking of one tournament: the clans (clan 0), the best players (clan 0) or the best players of a clan.
struct ScoreListIdentifier {
    std::int64_t ScheduleID = 0;
    std::int64_t TournamentID = 0;
    std::uint64_t ClanID = 0;

    bool operator==(const ScoreListIdentifier&) const = default;
};

}  // namespace Zarel::Ondrel::Rallyhub

template <>
struct std::hash<Zarel::Ondrel::Rallyhub::ScoreListIdentifier> {
    std::size_t operator()(const Zarel::Ondrel::Rallyhub::ScoreListIdentifier& id) const noexcept {
        std::size_t seed = std::hash<std::int64_t>()(id.ScheduleID);
        for (const std::size_t part :
             {std::hash<std::int64_t>()(id.TournamentID), std::hash<std::uint64_t>()(id.ClanID)})
            seed ^= part + 0x9e3779b97f4a7c15 + (seed << 6) + (seed >> 2);
        return seed;
    }
};

namespace Zarel::Ondrel::Rallyhub {

template <class... T>
class ScoreList;

/// What every ranking has.
template <>
class ScoreList<> : public SessionObject {
public:
    explicit ScoreList(RallyhubSession& session) : SessionObject(session) {}

    std::shared_ptr<Rallyhub::Tournament> Tournament;
    std::uint64_t ClanID = 0;
};

template <class T>
class ScoreList<T> : public ScoreList<> {
public:
    using ScoreList<>::ScoreList;

    /// The local side's own entry, when the ranking is of its kind.
    std::shared_ptr<T> PlayerScore;
    std::vector<std::shared_ptr<T>> Scores;
};

template <class T>
concept RankedScore = std::same_as<T, PlayerScore> || std::same_as<T, ClanScore>;

/// The rankings of one kind of score. The session has one for players and one for clans.
template <RankedScore T>
class ScoreListFactory : public CachingObjectFactory<ScoreListIdentifier, ScoreList<T>> {
public:
    static constexpr std::int32_t Capacity = 10;

    explicit ScoreListFactory(RallyhubSession& session)
        : CachingObjectFactory<ScoreListIdentifier, ScoreList<T>>(session, Capacity) {}

protected:
    std::shared_ptr<ScoreList<T>> CreateNew(const ScoreListIdentifier& id) override;
    /// Brings the schedule up to the requirement first, then asks for the ranking.
    void Fetch(const ScoreListIdentifier& id, Base::DateTime timeRequirement, const NoHint& hint,
               RallyhubCallback<ScoreList<T>> callback) override;
};

extern template class ScoreListFactory<PlayerScore>;
extern template class ScoreListFactory<ClanScore>;

}  // namespace Zarel::Ondrel::Rallyhub
