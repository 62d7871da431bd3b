#include "game/services/GameServices.h"

#include "base/Services.h"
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
    std::ranges::for_each(due, RemoveAction);
}

std::string_view FailureText() {
    using namespace Zarel::Util::ApplicationUtils;
    if (InternetReachability() == NetworkReachability::NotReachable)
        return "Connection Error. Please check your internet connection.";
    return "Authentication Error. Make sure you're logged into Google Play and try again.";
}

}  // namespace

Hooks& Hooks::Instance() {
    return Base::Services::Get<Hooks>();
}

void StartupAuthentication() {
    Platform::GameServicesClient& client = Platform::GameServicesClient::Instance();
    if (!std::exchange(SignIn::Instance().Activated, true))
        client.Activate(/*debugLogging=*/true);
    client.Authenticate(&OnSignIn);
}

void UserInitiatedAuthentication(Motor::SceneObject& owner) {
    Platform::GameServicesClient::Instance().Authenticate(&OnSignIn);
    if (const auto& showMessage = Hooks::Instance().ShowMessage; showMessage && !IsAuthenticated())
        showMessage(owner, FailureText());
}

bool IsAuthenticated() {
    return Platform::GameServicesClient::Instance().IsAuthenticated();
}

void RunOnAuthenticated(Base::Action action) {
    SignIn::Instance().Waiting.push_back(std::move(action));
}

void RemoveAction(const Base::Action& action) {
    std::vector<Base::Action>& waiting = SignIn::Instance().Waiting;
    if (const auto found = std::ranges::find(waiting, action); found != waiting.end())
        waiting.erase(found);
}

void SubmitOnAuthenticated(Base::Delegate<void(std::string_view, std::int64_t)> submit, std::string leaderboard,
                           std::int64_t score) {
    RunOnAuthenticated([submit = std::move(submit), board = std::move(leaderboard), score] { submit(board, score); });
}

}  // namespace GameServices
