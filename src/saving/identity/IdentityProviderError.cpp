/*
 * Maps an identity provider's error code to the English sentence that the player is shown. Errors
 * in the setup, in the program or in the order of calls go through a helper that adds the support
 * address from the settings; the others stand alone.
 */
#include "saving/identity/IdentityProviderError.h"

#include "base/text/Format.h"
#include "platform/Settings.h"

namespace Zarel::Saving {
namespace {

/// The setting is a mailbox, "Name <address>", as a mail's recipient is written; a sentence reads well with the address
/// alone. A bare address stands as it is.
std::string_view MailAddress(std::string_view mailbox) {
    const std::size_t open = mailbox.rfind('<');
    const std::size_t close = mailbox.rfind('>');
    // "Help <abc>" has its brackets at 5 and 9, so three characters from 6 on are taken: "abc".
    // Without a '<', `open` is the largest value there is, the comparison fails and the whole text
    // is returned.
    return close != mailbox.npos && open < close ? mailbox.substr(open + 1, close - open - 1) : mailbox;
}

std::string WithSupportAddress(std::string_view problem) {
    return Base::Format(
        "{0} Please contact technical support at {1} and describe the circumstances that lead to this error.", problem,
        MailAddress(Platform::Settings::Instance().Text("SupportAddress")));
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
    // Reached by a value that is no enumerator, such as 0, since they start at 1.
    return Base::Format("An unknown error ({0}) has occurred.", error);
}

}  // namespace Zarel::Saving
