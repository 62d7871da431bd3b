#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

/// The game's three boards, and the best that is known of the player's score on each. Main thread only.
namespace Leaderboards {

inline constexpr std::string_view Wins = "leaderboard_wins";
inline constexpr std::string_view WinStreak = "leaderboard_win_streak";
inline constexpr std::string_view ShootTheMoons = "leaderboard_shoot_the_moons";

struct Board {
    std::string_view ID;
    std::string_view Name;
    std::string_view Description;
};

inline constexpr std::array All{Board{Wins, "Games Won", "Every game you have finished in first place."},
                                Board{WinStreak, "Longest Streak", "The most games you have won in a row."},
                                Board{ShootTheMoons, "Moons Shot", "Every hand in which you took all 26 points."}};

using Scores = std::map<std::string, std::int64_t, std::less<>>;

/// By board; one that has not been read yet has no entry.
Scores& CurrentLeaderboardScores();

/// Has the boards read after the next sign-in, one at a time, unless they have been since the last.
void InitializeHandlers();
/// The platform only hears of it while the user is signed in.
void UpdateScore(std::string_view leaderboardID, std::int64_t deviceTotal);
void Show();

}  // namespace Leaderboards
