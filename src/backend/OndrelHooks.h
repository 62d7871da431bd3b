#pragma once

#include "base/Delegate.h"
#include "base/Services.h"

#include <string>

namespace Zarel::Ondrel {

/// The steps of the backend client's start that belong to the layers above it. The app fills them in before the
/// client starts; one that is left empty is skipped.
struct OndrelHooks {
    static OndrelHooks& Instance() { return Base::Services::Get<OndrelHooks>(); }

    /// Makes the ad manager, which reads the configuration in force as it is made.
    Base::Action InitializeAdManager;
    /// The inbox's first look for messages.
    Base::Action CheckForMailNow;
    /// Where house-ad banners are drawn: a sorting layer's name and an object layer.
    Base::Delegate<void(const std::string&, int)> SetHouseAdLayer;
};

}  // namespace Zarel::Ondrel
