#pragma once

#include "base/Variant.h"
#include "foundation/numbers/JavaRandom.h"
#include "tournament/Response.h"
#include "tournament/ScoreList.h"
#include "tournament/SessionObject.h"
#include "tournament/TournamentNotificationKey.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zarel::Ondrel::Rallyhub {

class Clan;
class ClanScore;
class PlayerScore;
class TournamentSchedule;
enum class TrophyType : std::int32_t;

enum class TournamentState : std::int32_t { NotStarted = 0, Active = 1, Completing = 2, Completed = 3 };

enum class TournamentScoringType : std::int32_t {
    Unknown = 0,
    OverallBest = 1,
    DailyBest = 2,
    SessionBest = 3,
    TotalScore = 4,
};

/// One timed competition of a schedule. The local player may join it, submit scores and read its rankings.
///
/// A tournament holds its schedule weakly, since the schedule lists it. The calls that need the schedule raise
/// `InvalidOperationError`, and send nothing, without one.
class Tournament : public SessionObject {
public:
    static constexpr char EndedNotification[] = "RallyhubTournamentEndedNotification";

    Tournament(RallyhubSession& session, std::int64_t tournamentID)
        : SessionObject(session), TournamentID(tournamentID) {}

    const std::int64_t TournamentID;
    Base::DateTime StartDate;
    Base::DateTime EndDate;
    std::int32_t MaxPlayers = 0;
    std::int32_t RegisteredPlayers = 0;
    std::uint8_t RawState = 0;
    TournamentScoringType ScoreType = TournamentScoringType::Unknown;
    /// The seed of the passcodes that go with scores.
    std::int64_t ScoreSeed = 0;
    bool Registered = false;
    std::uint64_t PlayerClanID = 0;
    std::int64_t PlayerClanNumberOfPlayers = 0;
    std::shared_ptr<Rallyhub::PlayerScore> PlayerScore;
    std::shared_ptr<Rallyhub::ClanScore> ClanScore;
    std::vector<TrophyType> Trophies;

    TournamentState State() const;

    std::shared_ptr<Rallyhub::TournamentSchedule> TournamentSchedule() const { return schedule.lock(); }
    void SetTournamentSchedule(const std::shared_ptr<Rallyhub::TournamentSchedule>& value) { schedule = value; }

    const std::optional<std::string>& RawTournamentData() const { return rawData; }
    void SetRawTournamentData(std::optional<std::string> text);
    const std::optional<std::string>& RawPlayerTournamentData() const { return rawPlayerData; }
    void SetRawPlayerTournamentData(std::optional<std::string> text);
    /// The tournament's data with the player's merged over it; none while the first is no JSON object.
    virtual Base::DictionaryPtr TournamentData();

    /// Around every refill from an answer.
    virtual void WillUpdate() {}
    virtual void DidUpdate() {}

    void Join(std::shared_ptr<Clan> clan, RallyhubCallback<Tournament> callback);
    void SubmitScore(std::int64_t score, std::int32_t scoreNumber, RallyhubCallback<Tournament> callback);
    void SubmitScore(std::int64_t score, std::int32_t scoreNumber, std::optional<std::string> scoreDataOrNull,
                     RallyhubCallback<Tournament> callback);
    void Refresh(std::string actionRequirement, RallyhubCallback<Tournament> callback);
    void RefreshScores(Base::DateTime timeRequirement, LeaderboardType leaderboardsToRefresh,
                       RallyhubCallback<Tournament> callback);

    void GetClanScores(RallyhubCallback<Tournament, ScoreList<Rallyhub::ClanScore>> callback);
    void GetClanScores(Base::DateTime timeRequirement,
                       RallyhubCallback<Tournament, ScoreList<Rallyhub::ClanScore>> callback);
    void GetTopPlayersScores(RallyhubCallback<Tournament, ScoreList<Rallyhub::PlayerScore>> callback);
    void GetTopPlayersScores(Base::DateTime timeRequirement,
                             RallyhubCallback<Tournament, ScoreList<Rallyhub::PlayerScore>> callback);
    void GetClanTopPlayerScores(const Clan& clan,
                                RallyhubCallback<Tournament, ScoreList<Rallyhub::PlayerScore>> callback);
    void GetClanTopPlayerScores(const Clan& clan, Base::DateTime timeRequirement,
                                RallyhubCallback<Tournament, ScoreList<Rallyhub::PlayerScore>> callback);

    /// The score key that a submission made now carries.
    std::uint64_t ScoreKey(std::int32_t scoreNumber) const;
    /// The n-th value of the sequence seeded with `ScoreSeed`, counting from 1; 0 for none.
    std::int32_t CalculatePasscode(std::int32_t number);

private:
    /// The schedule, which the call needs.
    std::shared_ptr<Rallyhub::TournamentSchedule> RequiredSchedule() const;
    ScoreListIdentifier ListIdentifier(std::uint64_t clanID) const;

    std::weak_ptr<Rallyhub::TournamentSchedule> schedule;
    std::optional<std::string> rawData;
    std::optional<std::string> rawPlayerData;
    Base::DictionaryPtr parsedData;
    std::optional<::Zarel::Util::JavaRandom> passcodes;
    std::int32_t passcodesDrawn = 0;
};

}  // namespace Zarel::Ondrel::Rallyhub
