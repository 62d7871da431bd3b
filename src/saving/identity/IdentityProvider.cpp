#include "saving/identity/IdentityProvider.h"

#include "base/Services.h"
#include "engine/core/Log.h"
#include "engine/preferences/Preferences.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/threading/ThreadingUtil.h"

#include <algorithm>
#include <utility>

namespace Zarel::Saving {
namespace {

struct KnownProviders {
    std::vector<Base::Ref<IdentityProvider>> All;
};

}  // namespace

std::vector<Base::Ref<IdentityProvider>> IdentityProvider::ActiveIdentityProviders() {
    auto& providers = Base::Services::Get<KnownProviders>().All;
    std::erase_if(providers, [](const auto& provider) { return !provider; });
    return providers;
}

IdentityProvider::Outcome IdentityProvider::GetErrorFromErrorCode(int code) {
    if (code == 0)
        return std::nullopt;
    const auto error = static_cast<IdentityProviderError>(code);
    if (error >= IdentityProviderError::ConfigurationError && error <= IdentityProviderError::InvalidStateError)
        return error;
    // Like all of the save system, straight to the engine's log.
    Motor::Log::Info("Uknown error code " + std::to_string(code) + "; using InternalError");
    return IdentityProviderError::InternalError;
}

IdentityProvider::IdentityProvider(std::string theProviderName, std::string humanReadableProviderName,
                                   std::string providerKey)
    : ProviderKey(std::move(providerKey)), providerName(std::move(theProviderName)),
      localizedProviderName(std::move(humanReadableProviderName)) {
    Base::Services::Get<KnownProviders>().All.emplace_back(this);
    if (Motor::Preferences::GetInt(WasAuthenticatedKey()) != 0)
        authenticationState = State::PreviouslyAuthenticated;
}

void IdentityProvider::RestorePreviousSession(ResultListener resultListener) {
    if (ChangeStateIfValid(State::RestoringSession, {State::PreviouslyAuthenticated}, std::move(resultListener)))
        RestorePreviousSession();
}

void IdentityProvider::Login(ResultListener resultListener) {
    if (ChangeStateIfValid(State::SigningIn, {State::NotAuthenticated, State::PreviouslyAuthenticated},
                           std::move(resultListener)))
        Login();
}

void IdentityProvider::Logout(ResultListener resultListener) {
    if (ChangeStateIfValid(State::SigningOut, {State::Authenticated}, std::move(resultListener)))
        Logout();
}

void IdentityProvider::LogOutDueToError() {
    ChangeStateIfValid(State::NotAuthenticated, {State::Authenticated}, nullptr);
}

void IdentityProvider::LoginFinished(Outcome error) {
    FinishedOperation(error, State::Authenticated, State::NotAuthenticated);
}

void IdentityProvider::RestorePreviousSessionFinished(Outcome error) {
    const bool worthRetrying = error == IdentityProviderError::NetworkError;
    FinishedOperation(error, State::Authenticated,
                      worthRetrying ? State::PreviouslyAuthenticated : State::NotAuthenticated);
}

void IdentityProvider::LogoutFinished(Outcome error) {
    FinishedOperation(error, State::NotAuthenticated, State::Authenticated);
}

std::string IdentityProvider::WasAuthenticatedKey() const {
    return "IdentityProvider" + providerName + "WasAuthenticated";
}

bool IdentityProvider::ChangeStateIfValid(State newState, std::initializer_list<State> allowedFrom,
                                          ResultListener listener) {
    if (const std::scoped_lock lock(stateLock); std::ranges::count(allowedFrom, AuthenticationState()) > 0) {
        currentResultListener = std::move(listener);
        ChangeState(newState);
        return true;
    }
    if (listener)
        listener(*this, IdentityProviderError::InvalidStateError);
    return false;
}

void IdentityProvider::FinishedOperation(Outcome error, State successState, State failureState) {
    std::unique_lock lock(stateLock);
    const ResultListener listener = std::exchange(currentResultListener, nullptr);
    ChangeState(error ? failureState : successState);
    lock.unlock();

    if (listener)
        Util::ThreadingUtil::Instance().RunOnMotorMainThread(
            {this, [this, listener, error] { listener(*this, error); }}, Util::ThreadingUtil::Completion::DontWait);
}

void IdentityProvider::ChangeState(State newState) {
    const State oldState = authenticationState.exchange(newState);
    if (oldState != newState)
        Util::ThreadingUtil::Instance().RunOnMotorMainThread(
            Base::Action(this, [this, oldState, newState] { ChangedState(oldState, newState); }));
}

void IdentityProvider::ChangedState(State oldState, State newState) {
    if (newState == State::Authenticated || newState == State::NotAuthenticated)
        Motor::Preferences::SetInt(WasAuthenticatedKey(), newState == State::Authenticated ? 1 : 0);

    auto& center = Util::NotificationCenter::DefaultCenter();
    const Base::Ref<IdentityProvider> self = this;  // An observer may drop the provider.
    center.PostNotification(AuthenticationStateChangedNotification, this);
    if (self && (oldState == State::Authenticated || newState == State::Authenticated))
        center.PostNotification(AuthenticationChangedNotification, this);
}

}  // namespace Zarel::Saving
