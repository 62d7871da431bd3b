/*
 * Picks the wording and title of a message for the player and fills in its arguments. The public
 * getters ask the virtual format methods and then fill in the result, so a game that overrides a
 * format still gets its placeholders replaced. Text and title of a message share one numbering of
 * arguments, which lets a caller pass the same list to both.
 */
#include "saving/results/SaveMessages.h"

#include "base/text/Format.h"

#include <vector>

namespace Zarel::Saving {
namespace {

std::string FillIn(std::string_view format, std::span<const std::string> arguments) {
    // A format may use fewer arguments than it is given: the text of `RestoreLoginError` uses {0}
    // and its title {1} of the same two.
    return Base::FormatList(format, std::vector<Base::FormatArgument>(arguments.begin(), arguments.end()));
}

}  // namespace

std::string SaveMessages::GetMessageFormat(Message message) const {
    using enum Message;
    switch (message) {
    case LinkedToAnotherAccountKnown:
        return "Your game is linked to a different {0} account (\"{1}.\") You may only link one account to your game.";
    case LinkedToAnotherAccountUnknown:
        return "Your game is linked to a different {0} account. You may only link one account to your game.";
    case NotLinked:
        return "This account is not linked to your game. You can link this account to your game so that you can access "
               "your game from any device by going to the main menu and signing in.";
    case ErrorLoadingData:
    // Both messages share this text and differ in their titles.
    case UnknownErrorLoadingData: return "Game progress will be lost. ({0})";
    // The provider's message comes in as an argument and not as the format, so braces inside it
    // are not taken for placeholders.
    case RestoreLoginError: return "{0}";
    case ErrorLoadingConflictLocalData:
        return "Error in local data detected during sync conflict. ({0}) Local game will be lost, but remote game is "
               "usable.";
    case ErrorLoadingConflictRemoteData:
        return "Error in remote data detected during sync conflict. ({0}) Remote game will be lost, but local game is "
               "usable.";
    case IncompatibleVersionError: return "You must be running at least version {0} to load this game.";
    case IncompatibleRecordVersionError: return "You must be running the most recent version. (Data version code {0})";
    }
    // Reached by a value outside the enum. The placeholder is replaced here already, and
    // `GetMessage` then treats the result as a format without arguments to fill in.
    return Base::Format("Unknown message: {0}", message);
}

std::string SaveMessages::GetMessageTitleFormat(Message message) const {
    using enum Message;
    switch (message) {
    case LinkedToAnotherAccountKnown:
    case LinkedToAnotherAccountUnknown: return "Wrong Account";
    case NotLinked: return "{0} Account";
    case ErrorLoadingData:
    case ErrorLoadingConflictLocalData:
    case ErrorLoadingConflictRemoteData: return "Error Loading Game";
    case UnknownErrorLoadingData: return "Unknown Error";
    // Uses {1} because {0} is the error message: the arguments "Timed out" and "Example" give the
    // title "Example Account".
    case RestoreLoginError: return "{1} Account";
    case IncompatibleVersionError:
    case IncompatibleRecordVersionError: return "Upgrade Required";
    }
    return Base::Format("Unknown title: {0}", message);
}

std::string SaveMessages::GetMessage(Message message, std::span<const std::string> formatArguments) const {
    return FillIn(GetMessageFormat(message), formatArguments);
}

std::string SaveMessages::GetMessageTitle(Message message, std::span<const std::string> formatArguments) const {
    return FillIn(GetMessageTitleFormat(message), formatArguments);
}

}  // namespace Zarel::Saving
