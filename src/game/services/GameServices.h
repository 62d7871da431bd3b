#pragma once

#include "base/Delegate.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Motor {
class SceneObject;
}

/// Signs the user in to the platform's game services, and holds the work that waits for that. Main thread only.
namespace GameServices {

/// For the menus to fill in.
struct Hooks {
    static Hooks& Instance();

    /// Shows the game's message dialog over the owner.
    Base::Delegate<void(Motor::SceneObject& owner, std::string_view text)> ShowMessage;
};

void StartupAuthentication();
/// Tells the user, over the owner if it is still there, if the answer leaves them signed out.
void UserInitiatedAuthentication(Motor::SceneObject& owner);
bool IsAuthenticated();

/// Queues the action for the next successful sign-in, even if the user is signed in already. If one of the queued
/// actions raises, they all stay for the sign-in after that.
void RunOnAuthenticated(Base::Action action);
/// Removes the first that is equal to it.
void RemoveAction(const Base::Action& action);
void SubmitOnAuthenticated(Base::Delegate<void(std::string_view, std::int64_t)> submit, std::string leaderboard,
                           std::int64_t score);

}  // namespace GameServices
