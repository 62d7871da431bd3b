/*
 * Lets code work with a provider while nobody is signed in: the identity and token are empty, and
 * each request calls its finishing method before it returns.
 */
#pragma once

#include "base/Services.h"
#include "saving/identity/IdentityProvider.h"

namespace Zarel::Saving {

/// Stands for no account: every operation fails at once.
class IdentityProviderNone final : public IdentityProvider {
public:
    static IdentityProvider& Instance() { return Base::Services::Get<IdentityProviderNone>(); }

    IdentityProviderNone() : IdentityProvider("none", "No Login", "") {}

    std::string Identity() const override { return {}; }
    std::string HumanReadableIdentity() const override { return "Nobody"; }
    std::string Token() const override { return {}; }

private:
    using enum IdentityProviderError;

    void Login() override { LoginFinished(AuthenticationError); }
    void RestorePreviousSession() override { RestorePreviousSessionFinished(AuthenticationError); }
    // With no session to end, this is a call in the wrong state rather than a failed sign-in.
    void Logout() override { LogoutFinished(InvalidStateError); }
};

}  // namespace Zarel::Saving
