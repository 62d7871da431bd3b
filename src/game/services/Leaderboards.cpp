/*
 * Keeps the best known score for each leaderboard and passes new ones to the game services.
 * `InitializeHandlers` queues `LoadAll` for the next sign-in; that starts from the local
 * statistics and asks for the board scores one after another. `Finish` merges each result into
 * `Known`, which `CurrentLeaderboardScores` hands out by reference and `UpdateScore` changes.
 */
#include "game/services/Leaderboards.h"

#include "base/Services.h"
#include "game/records/Stats.h"
#include "game/services/GameServices.h"
#include "platform/GameServicesClient.h"

#include <algorithm>
#include <deque>

namespace Leaderboards {
namespace {

class BoardReader : public Base::Trackable {
public:
    static BoardReader& Instance() { return Base::Services::Get<BoardReader>(); }

    Scores Known;
    bool IsInitialized = false;

    void LoadAll() {
        if (IsInitialized)
            return;
        const Stats& stats = Stats::Instance();
        Load({Wins, stats.GamesWon()});
        Load({WinStreak, stats.WinStreak()});
        Load({ShootTheMoons, stats.ShootTheMoons()});
        IsInitialized = true;
    }

private:
    struct LoadScoreRequest {
        std::string_view LeaderboardID;
        std::int64_t LocalScore;
    };

    void Load(LoadScoreRequest request) {
        requests.push_back(request);
        SendNext();
    }

    void SendNext() {
        // One request is under way at a time; the others wait until `Finish` calls again.
        if (pending || requests.empty())
            return;
        pending = true;
        const LoadScoreRequest request = requests.front();
        requests.pop_front();
        // If the user is signed out by now, the local score is used alone and the queue still
        // empties.
        if (!GameServices::IsAuthenticated())
            return Finish(request, std::nullopt);
        Platform::GameServicesClient::Instance().LoadPlayerScore(
            request.LeaderboardID,
            {this, [this, request](std::optional<std::int64_t> score) { Finish(request, score); }});
    }

    void Finish(LoadScoreRequest request, std::optional<std::int64_t> boardScore) {
        // The higher score wins: 12 on the board and 9 here give 12, and no board score with 9
        // here gives 9.
        Known[std::string(request.LeaderboardID)] = std::max(boardScore.value_or(0), request.LocalScore);
        // Cleared before the next call, which would otherwise return at once and leave the queue
        // standing.
        pending = false;
        SendNext();
    }

    std::deque<LoadScoreRequest> requests;
    bool pending = false;
};

}  // namespace

Scores& CurrentLeaderboardScores() {
    return BoardReader::Instance().Known;
}

void InitializeHandlers() {
    BoardReader& reader = BoardReader::Instance();
    if (!GameServices::IsAuthenticated())
        reader.IsInitialized = false;
    // Repeated calls may queue this several times; once one has run, `IsInitialized` makes the
    // rest return at once.
    if (!reader.IsInitialized)
        GameServices::RunOnAuthenticated({&reader, &BoardReader::LoadAll});
}

void UpdateScore(std::string_view leaderboardID, std::int64_t deviceTotal) {
    Scores& known = CurrentLeaderboardScores();
    // A board that is not loaded yet gets no entry here, since loading fills it in. For a loaded
    // one the total replaces the score, even if it is lower.
    if (const auto found = known.find(leaderboardID); found != known.end())
        found->second = deviceTotal;
    // While signed out the report is skipped, not queued.
    if (GameServices::IsAuthenticated())
        Platform::GameServicesClient::Instance().ReportScore(leaderboardID, deviceTotal);
}

void Show() {
    Platform::GameServicesClient::Instance().ShowLeaderboards();
}

}  // namespace Leaderboards
