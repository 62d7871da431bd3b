#pragma once

#include <string>

namespace Zarel::Saving {

enum class IdentityProviderError {
    ConfigurationError = 1,
    UserCanceled,
    NetworkError,
    UsageError,
    InternalError,
    AuthenticationError,
    InvalidStateError,
};

/// What the player is told.
std::string GetErrorMessage(IdentityProviderError error);

}  // namespace Zarel::Saving
