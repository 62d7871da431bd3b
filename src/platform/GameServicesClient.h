#pragma once

#include "base/Delegate.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform {

/// The platform's game services: sign-in, achievements and leaderboards. Calls and answers are on the main thread. A
/// report is not answered, and one made while signed out is lost.
class GameServicesClient {
public:
    using SignInAnswer = Base::Delegate<void(bool success)>;
    using ScoreAnswer = Base::Delegate<void(std::optional<std::int64_t> score)>;

    static constexpr double FullProgress = 100;

    /// The `LocalProfile`, unless another has been provided.
    static GameServicesClient& Instance();

    virtual ~GameServicesClient() = default;

    virtual void Activate(bool debugLogging) = 0;
    virtual void Authenticate(SignInAnswer answer) = 0;
    virtual bool IsAuthenticated() const = 0;

    virtual void ReportProgress(std::string_view achievement, double percent) = 0;
    virtual void ReportScore(std::string_view board, std::int64_t score) = 0;
    /// The player's own all-time score on the public board; none if they have none.
    virtual void LoadPlayerScore(std::string_view board, ScoreAnswer answer) = 0;

    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboards() = 0;
};

}  // namespace Platform
