/*
 * Signs the user in and runs the actions that wait for it. Both ways of signing in end in
 * `OnSignIn`, which runs what `RunOnAuthenticated` has queued and then removes it. A failed
 * attempt leaves the queue untouched, and only one that the user started is explained on screen.
 * The queue and the activation flag live in the shared `SignIn`.
 */
#include "game/services/GameServices.h"

#include "base/Services.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "foundation/system/ApplicationUtils.h"
#include "platform/GameServicesClient.h"

#include <algorithm>

namespace GameServices {
namespace {

struct SignIn {
    static SignIn& Instance() { return Base::Services::Get<SignIn>(); }

    std::vector<Base::Action> Waiting;
    bool Activated = false;
};

void OnSignIn(bool success) {
    if (!success)
        return;
    // A copy, since an action may queue another, which then waits for the next sign-in.
    const std::vector<Base::Action> due = SignIn::Instance().Waiting;
    for (const Base::Action& action : due)
        action();
    // Removes one entry for each action that ran and does not clear the queue: with A and B due
    // and C added by A, C is left.
    std::ranges::for_each(due, RemoveAction);
}

std::string_view FailureText() {
    using namespace Zarel::Util::ApplicationUtils;
    // Asked first, because without a network signing in fails too and advice about the account
    // would mislead.
    if (InternetReachability() == NetworkReachability::NotReachable)
        return "Connection Error. Please check your internet connection.";
    return "Authentication Error. Make sure you're logged into Google Play and try again.";
}

/// Unless the screen that asked has gone meanwhile.
void TellWhyNotSignedIn(const Motor::Ref<Motor::SceneObject>& owner) {
    if (const auto& showMessage = Hooks::Instance().ShowMessage; showMessage && owner)
        showMessage(*owner, FailureText());
}

}  // namespace

Hooks& Hooks::Instance() {
    return Base::Services::Get<Hooks>();
}

void StartupAuthentication() {
    Platform::GameServicesClient& client = Platform::GameServicesClient::Instance();
    // The client is activated on the first call only, and before it is asked to authenticate.
    if (!std::exchange(SignIn::Instance().Activated, true))
        client.Activate(/*debugLogging=*/true);
    client.Authenticate(&OnSignIn);
}

void UserInitiatedAuthentication(Motor::SceneObject& owner) {
    // Signing in takes a while on every platform, so only the answer can tell whether it failed.
    Platform::GameServicesClient::Instance().Authenticate([owner = Motor::Ref(owner)](bool success) {
        if (!success)
            TellWhyNotSignedIn(owner);
        OnSignIn(success);
    });
}

bool IsAuthenticated() {
    return Platform::GameServicesClient::Instance().IsAuthenticated();
}

void RunOnAuthenticated(Base::Action action) {
    SignIn::Instance().Waiting.push_back(std::move(action));
}

// An action that is not queued is ignored, so one may be removed without knowing whether it has
// run.
void RemoveAction(const Base::Action& action) {
    std::vector<Base::Action>& waiting = SignIn::Instance().Waiting;
    if (const auto found = std::ranges::find(waiting, action); found != waiting.end())
        waiting.erase(found);
}

void SubmitOnAuthenticated(Base::Delegate<void(std::string_view, std::int64_t)> submit, std::string leaderboard,
                           std::int64_t score) {
    // The action owns the board's name, as it may run long after the caller's text has gone. The
    // score is fixed now, not at sign-in.
    RunOnAuthenticated([submit = std::move(submit), board = std::move(leaderboard), score] { submit(board, score); });
}

}  // namespace GameServices
