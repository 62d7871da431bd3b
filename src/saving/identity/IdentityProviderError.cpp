#include "saving/identity/IdentityProviderError.h"

#include "base/text/Format.h"
#include "platform/Settings.h"

namespace Zarel::Saving {
namespace {

std::string WithSupportAddress(std::string_view problem) {
    return Base::Format(
        "{0} Please contact technical support at {1} and describe the circumstances that lead to this error.", problem,
        Platform::Settings::Instance().Text("SupportAddress"));
}

}  // namespace

std::string GetErrorMessage(IdentityProviderError error) {
    using enum IdentityProviderError;
    switch (error) {
    case ConfigurationError: return WithSupportAddress("The application is configured incorrectly.");
    case UserCanceled: return "The operation was canceled by the user.";
    case NetworkError: return "A network operation failed. Please check your internet connection and try again later.";
    case UsageError: return WithSupportAddress("The operation failed due to a program error.");
    case InternalError:
        return "An internal error occurred. Please try again. If you continue to experience problems, restart the "
               "application and/or your device and try again.";
    case AuthenticationError: return "An authentication error occurred. Please try signing in again.";
    case InvalidStateError: return WithSupportAddress("A method was called in an invalid state.");
    }
    return Base::Format("An unknown error ({0}) has occurred.", error);
}

}  // namespace Zarel::Saving
