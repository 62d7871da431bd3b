#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "saving/recovery/RecoveryHooks.h"
#include "ui/dialogs/AlertDisplayer.h"

#include <string>

namespace Zarel::Saving {

/// Restores a player's data from a support link "brisvalesoftware://recovery?<transfer code>": downloads the record
/// for the code and gives it to the save manager, which applies it at its next synchronisation. It waits while an
/// account is signing in, and explains every outcome in one alert. Sits on the start-up object; main thread only.
class RecoveryManager : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<RecoveryManager>& type);

    std::string RecoveryURLFormat = "brisvalesoftware://recovery?";
    std::string HowToLogInMessage;  ///< Appended to the wrong-account alert.
    Motor::Ref<Util::AlertDisplayer> MessageDisplayer;

    /// Answers the start-up's "DoInitialization": from now on links are handled, the one that launched the app first.
    void DoInitialization();

    /// Ignores a link that is not a recovery link.
    static void HandleURL(const std::string& url);

private:
    static void TransferFinished(const Util::AlertDisplayer::Handle& loading, const std::optional<Base::Bytes>& data,
                                 const TransferError& error);
    static void LoadRecord(const std::string& text);
};

}  // namespace Zarel::Saving
