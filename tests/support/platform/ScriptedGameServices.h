/*
 * Takes the place of the game services client. Reports and requests are recorded at once, while
 * the callbacks for signing in and for reading scores are held until the test answers them, which
 * lets it check what happens in between.
 */
#pragma once

#include "base/Services.h"
#include "platform/GameServicesClient.h"

#include <deque>
#include <string>
#include <vector>

namespace Testing {

/// Game services that answer when and what the test says, and keep every report.
class ScriptedGameServices final : public Platform::GameServicesClient {
public:
    using Score = std::pair<std::string, std::int64_t>;

    static ScriptedGameServices& Install() {
        return Base::Services::Emplace<Platform::GameServicesClient, ScriptedGameServices>();
    }

    bool SignedIn = false;
    int Activations = 0;
    int AchievementScreens = 0;
    int LeaderboardScreens = 0;
    std::vector<std::string> Unlocked;
    std::vector<Score> Scores;
    std::vector<std::string> BoardsAsked;

    /// Answers the latest request.
    void AnswerSignIn(bool success) {
        // Set before the callback runs, so that one which asks `IsAuthenticated` sees the new
        // state.
        SignedIn = success;
        signInAnswer(success);
    }

    /// Answers the oldest read.
    void AnswerBoard(std::optional<std::int64_t> score) {
        // Taken out of the queue before it is called, so a callback that asks for another score
        // simply adds to the end. With no read waiting, `at` throws.
        const ScoreAnswer answer = scoreAnswers.at(0);
        scoreAnswers.pop_front();
        answer(score);
    }

    void Activate(bool) override { ++Activations; }
    // A second request replaces the first, whose callback is then never called.
    void Authenticate(SignInAnswer answer) override { signInAnswer = std::move(answer); }
    bool IsAuthenticated() const override { return SignedIn; }
    void ReportScore(std::string_view board, std::int64_t score) override { Scores.emplace_back(board, score); }
    void ShowAchievements() override { ++AchievementScreens; }
    void ShowLeaderboards() override { ++LeaderboardScreens; }

    void ReportProgress(std::string_view achievement, double percent) override {
        // Partial progress leaves no trace, and an achievement reported in full twice is listed
        // twice.
        if (percent >= FullProgress)
            Unlocked.emplace_back(achievement);
    }

    void LoadPlayerScore(std::string_view board, ScoreAnswer answer) override {
        BoardsAsked.emplace_back(board);
        scoreAnswers.push_back(std::move(answer));
    }

private:
    SignInAnswer signInAnswer;
    std::deque<ScoreAnswer> scoreAnswers;
};

}  // namespace Testing
