#pragma once

#include <span>
#include <string>

namespace Zarel::Saving {

/// What a save manager tells the player. A game overrides the formats to change the wording.
class SaveMessages {
public:
    enum class Message {
        LinkedToAnotherAccountKnown,     ///< {0} is the provider's name, {1} the account stored in the game.
        LinkedToAnotherAccountUnknown,   ///< {0} is the provider's name.
        NotLinked,                       ///< {0} is the provider's name.
        ErrorLoadingData,                ///< {0} is the error's friendly text.
        UnknownErrorLoadingData,         ///< {0} is the error's friendly text.
        RestoreLoginError,               ///< {0} is the provider's error message, {1} its name.
        ErrorLoadingConflictLocalData,   ///< {0} is the error's friendly text.
        ErrorLoadingConflictRemoteData,  ///< {0} is the error's friendly text.
        IncompatibleVersionError,        ///< {0} is the app version needed, or else the record's version.
        IncompatibleRecordVersionError,  ///< {0} is the record's version.
    };

    virtual ~SaveMessages() = default;

    virtual std::string GetMessageFormat(Message message) const;
    virtual std::string GetMessageTitleFormat(Message message) const;

    /// Too few arguments raise `FormatError`.
    std::string GetMessage(Message message, std::span<const std::string> formatArguments) const;
    std::string GetMessageTitle(Message message, std::span<const std::string> formatArguments) const;
};

}  // namespace Zarel::Saving
