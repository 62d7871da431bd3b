#pragma once

#include "base/Event.h"
#include "base/time/DateTime.h"
#include "engine/core/FrameSystem.h"
#include "platform/GameServicesClient.h"
#include "platform/NextFrameCalls.h"

#include <filesystem>
#include <map>
#include <string>

namespace Platform {

/// The desktop's game services: one player, whose achievements and best scores are kept in a file. Every answer comes
/// in the frame after the question. It draws nothing itself: the game's menus listen for the two requests.
class LocalProfile final : public GameServicesClient, public Motor::FrameSystem {
public:
    static constexpr std::string_view FileName = "profile.json";

    struct Score {
        std::int64_t Value = 0;
        Base::DateTime Reached;  ///< In UTC.
    };

    static LocalProfile& Instance();

    LocalProfile();

    Base::Event<> AchievementsRequested;
    Base::Event<> LeaderboardsRequested;

    /// When it was first earned, in UTC; none while it is locked.
    std::optional<Base::DateTime> UnlockedAt(std::string_view achievement) const;
    /// The highest that was ever reported.
    std::optional<Score> BestScore(std::string_view board) const;

    void Activate(bool debugLogging) override { logsCalls = debugLogging; }
    void Authenticate(SignInAnswer answer) override;
    bool IsAuthenticated() const override { return signedIn; }
    void ReportProgress(std::string_view achievement, double percent) override;
    void ReportScore(std::string_view board, std::int64_t score) override;
    void LoadPlayerScore(std::string_view board, ScoreAnswer answer) override;
    void ShowAchievements() override { AchievementsRequested(); }
    void ShowLeaderboards() override { LeaderboardsRequested(); }

private:
    void OnPause(bool paused) override;

    void Load();
    void Decode(std::string_view text);
    std::string Encode() const;
    void Save();
    void Trace(std::string_view message) const;

    const std::filesystem::path file;
    std::map<std::string, Base::DateTime, std::less<>> unlocked;
    std::map<std::string, Score, std::less<>> scores;
    NextFrameCalls later;
    bool signedIn = false;
    bool logsCalls = false;
    bool unsaved = false;  ///< The last write failed.
};

}  // namespace Platform
