#pragma once

#include "base/Delegate.h"

#include <string>

namespace Zarel::Util {

/// The steps of the framework's start-up that belong to higher layers, in the order they run. The app fills them in
/// before the first scene is loaded; one that is left empty is skipped.
struct StartupHooks {
    static StartupHooks& Instance();

    Base::Action InitializeWebConnection;  ///< Prepares the platform's own web requests; the desktop's need nothing.
    Base::Action InitializeReadingLogs;
    Base::Delegate<void(const std::string&)> RecordDeviceNameAtLaunch;
    Base::Action RecordDeviceIDAtLaunch;

    // The dispatcher and the lifecycle hub are made at this point.

    Base::Action InitializeDesignConsoleToggler;
    Base::Action InitializeAudio;
    Base::Action ClearURLCache;
    Base::Action CheckReachability;
    Base::Action InitializeInventory;
    Base::Action InitializeCurrencies;
};

}  // namespace Zarel::Util
