/*
 * Works out a tournament's state, merged data, score keys and passcodes, and turns its calls into
 * requests on the session. Submitting, refreshing and reading rankings go through
 * RequiredSchedule, so without a schedule they throw before sending anything. Ranking reads go to
 * the session's score list factories, and RefreshScores looks at the same cached lists to decide
 * whether a request is due. The merged data and the passcode generator are kept between calls.
 */
#include "tournament/Tournament.h"

#include "base/Errors.h"
#include "foundation/json/JSONObject.h"
#include "foundation/time/TimeUtil.h"
#include "tournament/RallyhubSession.h"

#include <algorithm>
#include <fmt/format.h>

namespace Zarel::Ondrel::Rallyhub {
namespace {

// ScoreListFactory passes the same league as a literal 1, so a change here needs one there too.
constexpr std::int64_t DefaultLeague = 1;

Base::DateTime MinutesAgo(double minutes) {
    return ::Zarel::Util::TimeUtil::BestGuessCurrentDateTime().AddMinutes(-minutes);
}

/// Hands a score list on as the tournament it ranks and the list.
template <class T>
RallyhubCallback<ScoreList<T>> ScoreListAdapter(RallyhubCallback<Tournament, ScoreList<T>> callback) {
    return [callback](const std::shared_ptr<Response<ScoreList<T>>>& response,
                      const std::shared_ptr<ScoreList<T>>& list) {
        if (!callback)
            return;
        // The tournament comes from the list, so it is null whenever the list is. An answer
        // without an envelope stays without one.
        std::shared_ptr<Tournament> tournament = list ? list->Tournament : nullptr;
        callback(response ? Rewrap<Tournament, ScoreList<T>>(*response, tournament, list) : nullptr, tournament, list);
    };
}

}  // namespace

// Splits the raw byte into ranges: 0 to 79 is not started, 80 to 143 active, 144 to 170 completing
// and 171 to 255 completed. The tests rely on running upwards, and 170 itself still counts as
// completing.
TournamentState Tournament::State() const {
    if (RawState < 80)
        return TournamentState::NotStarted;
    if (RawState < 144)
        return TournamentState::Active;
    if (RawState <= 170)
        return TournamentState::Completing;
    return TournamentState::Completed;
}

// The cached dictionary is merged from both texts, so each setter must drop it, or TournamentData
// would go on returning old values.
void Tournament::SetRawTournamentData(std::optional<std::string> text) {
    rawData = std::move(text);
    parsedData.reset();
}

void Tournament::SetRawPlayerTournamentData(std::optional<std::string> text) {
    rawPlayerData = std::move(text);
    parsedData.reset();
}

Base::DictionaryPtr Tournament::TournamentData() {
    if (parsedData)
        return parsedData;
    // A failed parse leaves the cache empty, so the next call parses again.
    std::optional<::Zarel::Util::JSONObject> data = rawData ? ::Zarel::Util::JSONObject::Parse(*rawData) : std::nullopt;
    if (!data)
        return nullptr;
    // Player data that is empty, unreadable or impossible to merge is passed over, and the
    // tournament's own data stands alone.
    if (rawPlayerData && !rawPlayerData->empty())
        if (const auto player = ::Zarel::Util::JSONObject::Parse(*rawPlayerData))
            if (auto merged = data->MergedObject(*player))
                data = std::move(merged);
    parsedData = data->ToDictionary();
    return parsedData;
}

// The member is weak, so the shared pointer returned here is what keeps the schedule alive while
// the caller uses it.
std::shared_ptr<TournamentSchedule> Tournament::RequiredSchedule() const {
    std::shared_ptr<Rallyhub::TournamentSchedule> found = TournamentSchedule();
    if (!found)
        throw Base::InvalidOperationError(
            fmt::format("Tournament {} has no schedule: only those that the service listed can do that", TournamentID));
    return found;
}

// Clan 0 gives the clan ranking and the overall player ranking equal ids; they stay apart because
// each kind has its own factory.
ScoreListIdentifier Tournament::ListIdentifier(std::uint64_t clanID) const {
    return {RequiredSchedule()->TournamentScheduleID, TournamentID, clanID};
}

void Tournament::Join(std::shared_ptr<Clan> clan, RallyhubCallback<Tournament> callback) {
    Session().Join(Self<Tournament>(), std::move(clan), std::move(callback));
}

void Tournament::SubmitScore(std::int64_t score, std::int32_t scoreNumber, RallyhubCallback<Tournament> callback) {
    SubmitScore(score, scoreNumber, std::nullopt, std::move(callback));
}

void Tournament::SubmitScore(std::int64_t score, std::int32_t scoreNumber, std::optional<std::string> scoreDataOrNull,
                             RallyhubCallback<Tournament> callback) {
    // Called only for its exception, before CalculatePasscode moves the generator.
    RequiredSchedule();
    const std::uint64_t key = ScoreKey(scoreNumber);
    const std::int32_t passcode = CalculatePasscode(scoreNumber);
    Session().SubmitScore(Self<Tournament>(), score, key, passcode, std::move(scoreDataOrNull), std::move(callback));
}

// Decides which submissions share a key: best-score types use the constant 1, daily ones the local
// day, the rest the score number.
std::uint64_t Tournament::ScoreKey(std::int32_t scoreNumber) const {
    switch (ScoreType) {
    case TournamentScoringType::OverallBest:
    case TournamentScoringType::SessionBest: return 1;
    case TournamentScoringType::DailyBest: {
        // One best score for each day of the player's own calendar.
        const Base::DateTime local = ::Zarel::Util::TimeUtil::BestGuessCurrentDateTime().ToLocalTime();
        // A factor of 366 leaves room for a leap year, so keys of different days don't collide:
        // day 366 of 2024 gives 741150 and day 1 of 2025 gives 741151.
        return static_cast<std::uint64_t>(local.Year()) * 366 + static_cast<std::uint64_t>(local.DayOfYear());
    }
    default: return static_cast<std::uint64_t>(static_cast<std::int64_t>(scoreNumber));
    }
}

// Keeps the generator's position so that rising numbers draw only the missing values. After 3,
// asking for 5 draws two more; asking for 5 again restarts from the seed and draws five.
std::int32_t Tournament::CalculatePasscode(std::int32_t number) {
    if (!passcodes)
        passcodes.emplace(ScoreSeed);
    // The generator can't step back, so a number already reached needs a restart. Zero or less
    // also lands here, draws nothing and returns 0.
    if (passcodesDrawn >= number) {
        passcodes->SetSeed(ScoreSeed);
        passcodesDrawn = 0;
    }
    std::int32_t passcode = 0;
    for (; passcodesDrawn < number; ++passcodesDrawn)
        passcode = passcodes->NextInt();
    return passcode;
}

void Tournament::Refresh(std::string actionRequirement, RallyhubCallback<Tournament> callback) {
    const Base::DateTime lastRefresh = RequiredSchedule()->LastUpdate;
    // The id is copied so that the answer can be matched without touching this tournament, which
    // may be gone by then.
    const auto answered = [id = TournamentID, callback](
                              const std::shared_ptr<Response<Rallyhub::TournamentSchedule, Tournament[]>>& response,
                              const std::shared_ptr<Rallyhub::TournamentSchedule>&,
                              const std::vector<std::shared_ptr<Tournament>>& tournaments) {
        if (!callback)
            return;
        const auto found = std::ranges::find(tournaments, id, &Tournament::TournamentID);
        std::shared_ptr<Tournament> value = found == tournaments.end() ? nullptr : *found;
        callback(Rewrap<Tournament>(*response, value), value);
    };
    Session().GetTournaments(0, TournamentID, lastRefresh, std::move(actionRequirement), answered);
}

void Tournament::RefreshScores(Base::DateTime timeRequirement, LeaderboardType leaderboardsToRefresh,
                               RallyhubCallback<Tournament> callback) {
    const std::shared_ptr<Rallyhub::TournamentSchedule> schedule = RequiredSchedule();
    RallyhubSession& session = Session();
    // A list that was never cached counts as stale, as does one updated before the requirement.
    const auto stale = [timeRequirement](const auto& list) { return !list || list->LastUpdate < timeRequirement; };
    // One stale ranking is enough: the later checks are then skipped, and the request asks for all
    // the kinds in the flags, fresh ones included.
    bool due = false;
    if (HasFlag(leaderboardsToRefresh, LeaderboardType::ClanRankings))
        due = stale(session.ClanScoreListFactory->GetCached(ListIdentifier(0)));
    if (HasFlag(leaderboardsToRefresh, LeaderboardType::OverallMVPs) && !due)
        due = stale(session.PlayerScoreListFactory->GetCached(ListIdentifier(0)));
    // A player without a clan has no clan ranking to be stale, so asking for ClanMVPs alone is
    // then answered without a request.
    if (HasFlag(leaderboardsToRefresh, LeaderboardType::ClanMVPs) && !due && PlayerClanID != 0)
        due = stale(session.PlayerScoreListFactory->GetCached(ListIdentifier(PlayerClanID)));
    if (!due) {
        if (callback) {
            // The callback runs before this method returns, with a null envelope. The factory's
            // current object is preferred, since this one may no longer be the cached one.
            std::shared_ptr<Tournament> cached = session.TournamentFactory->GetCached(TournamentID);
            callback(nullptr, cached ? cached : Self<Tournament>());
        }
        return;
    }
    const auto answered = [callback](const std::shared_ptr<Response<ScoreList<>[]>>& response,
                                     const std::vector<std::shared_ptr<ScoreList<>>>& lists) {
        if (!callback)
            return;
        // The request names one tournament, so the first list is enough to find it; an answer with
        // no lists gives null.
        std::shared_ptr<Tournament> ranked = lists.empty() ? nullptr : lists.front()->Tournament;
        callback(Rewrap<Tournament>(*response, ranked), ranked);
    };
    session.GetRankings(std::string(RallyhubSession::NoActionRequirement), PlayerClanID, schedule->TournamentScheduleID,
                        schedule->LastUpdate, TournamentID, DefaultLeague, leaderboardsToRefresh, answered);
}

void Tournament::GetClanScores(RallyhubCallback<Tournament, ScoreList<Rallyhub::ClanScore>> callback) {
    // Asks for data no more than five minutes old, by the best guess of the current time.
    GetClanScores(MinutesAgo(5), std::move(callback));
}

void Tournament::GetClanScores(Base::DateTime timeRequirement,
                               RallyhubCallback<Tournament, ScoreList<Rallyhub::ClanScore>> callback) {
    Session().ClanScoreListFactory->Get(ListIdentifier(0), timeRequirement, {}, ScoreListAdapter(std::move(callback)));
}

void Tournament::GetTopPlayersScores(RallyhubCallback<Tournament, ScoreList<Rallyhub::PlayerScore>> callback) {
    GetTopPlayersScores(MinutesAgo(5), std::move(callback));
}

void Tournament::GetTopPlayersScores(Base::DateTime timeRequirement,
                                     RallyhubCallback<Tournament, ScoreList<Rallyhub::PlayerScore>> callback) {
    Session().PlayerScoreListFactory->Get(ListIdentifier(0), timeRequirement, {},
                                          ScoreListAdapter(std::move(callback)));
}

void Tournament::GetClanTopPlayerScores(const Clan& clan,
                                        RallyhubCallback<Tournament, ScoreList<Rallyhub::PlayerScore>> callback) {
    GetClanTopPlayerScores(clan, MinutesAgo(5), std::move(callback));
}

void Tournament::GetClanTopPlayerScores(const Clan& clan, Base::DateTime timeRequirement,
                                        RallyhubCallback<Tournament, ScoreList<Rallyhub::PlayerScore>> callback) {
    // A clan whose id is 0 would get the overall player ranking, since ScoreListFactory picks the
    // kind by that number.
    Session().PlayerScoreListFactory->Get(ListIdentifier(clan.ClanID), timeRequirement, {},
                                          ScoreListAdapter(std::move(callback)));
}

}  // namespace Zarel::Ondrel::Rallyhub
