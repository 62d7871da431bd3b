#pragma once

#include "base/Delegate.h"
#include "saving/identity/IdentityProviderError.h"

#include <atomic>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarel::Saving {

/// Signs the player in to an account that a saved game can be linked to, and remembers across launches that it did.
/// Make and destroy it on the main thread.
class IdentityProvider : public Base::Trackable {
public:
    enum class State {
        NotAuthenticated,
        PreviouslyAuthenticated,  ///< Signed in at an earlier launch, and not yet restored.
        Authenticated,
        RestoringSession,
        SigningIn,
        SigningOut,
    };

    /// None means success.
    using Outcome = std::optional<IdentityProviderError>;
    using ResultListener = Base::Delegate<void(IdentityProvider& provider, Outcome error)>;

    /// Posted by the provider on the main thread, in the frame after it enters or leaves `Authenticated`.
    static constexpr std::string_view AuthenticationChangedNotification =
        "IdentityProviderAuthenticationChangedNotification";
    /// The same for every change of state.
    static constexpr std::string_view AuthenticationStateChangedNotification =
        "IdentityProviderLoginStateChangedNotification";

    /// The providers that exist, oldest first. A recovery link waits for any of them that is signing in.
    static std::vector<Base::Ref<IdentityProvider>> ActiveIdentityProviders();

    /// Translates a native result code. One that is not known is logged and gives `InternalError`.
    static Outcome GetErrorFromErrorCode(int code);

    virtual ~IdentityProvider() = default;

    const std::string& ProviderName() const { return providerName; }
    const std::string& LocalizedProviderName() const { return localizedProviderName; }
    State AuthenticationState() const { return authenticationState; }
    bool Authenticated() const { return authenticationState == State::Authenticated; }

    /// The listener, which may be null, is called once on the main thread when the operation ends. In a state that
    /// does not allow the operation it gets `InvalidStateError` at once, and nothing changes.
    void RestorePreviousSession(ResultListener resultListener);
    void Login(ResultListener resultListener);
    void Logout(ResultListener resultListener);

    /// Gives up a session without telling the account service.
    void LogOutDueToError();

    virtual void ValidateToken() {}
    virtual std::string Identity() const = 0;
    virtual std::string HumanReadableIdentity() const = 0;
    virtual std::string Token() const = 0;

    std::string ProviderKey;  ///< What a linked game stores as its provider.

protected:
    IdentityProvider(std::string theProviderName, std::string humanReadableProviderName, std::string providerKey);

    /// Each begins its operation, and has the matching call below made when that ends. An override hides the public
    /// form, so a subclass brings it back with `using`.
    virtual void Login() = 0;
    virtual void RestorePreviousSession() = 0;
    virtual void Logout() = 0;

    /// Any thread.
    void LoginFinished(Outcome error);
    void RestorePreviousSessionFinished(Outcome error);
    void LogoutFinished(Outcome error);

private:
    std::string WasAuthenticatedKey() const;
    bool ChangeStateIfValid(State newState, std::initializer_list<State> allowedFrom, ResultListener listener);
    void FinishedOperation(Outcome error, State successState, State failureState);
    void ChangeState(State newState);  ///< Under the lock, so that reports are queued in the order of the changes.
    void ChangedState(State oldState, State newState);

    std::string providerName;
    std::string localizedProviderName;
    std::mutex stateLock;
    ResultListener currentResultListener;
    std::atomic<State> authenticationState = State::NotAuthenticated;
};

}  // namespace Zarel::Saving
