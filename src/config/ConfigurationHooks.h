#pragma once

#include "base/Delegate.h"
#include "base/Services.h"
#include "base/Variant.h"
#include "foundation/collections/ObjectIdentity.h"

namespace Zarel::Config {

class StoreItem;

/// What configuration needs of the backend client and of analytics. The defaults suit a game that has neither.
struct ConfigurationHooks {
    /// What the client posts when its app dictionary has changed.
    static constexpr std::string_view BackendLoadedNotification = "ConfigurationLoadedNotification";

    static ConfigurationHooks& Instance() { return Base::Services::Get<ConfigurationHooks>(); }

    /// None while the client does not exist.
    Base::Delegate<Util::ObjectIdentity()> BackendClient = [] { return Util::ObjectIdentity(); };
    /// Asked only while it does. May give null.
    Base::Delegate<Base::DictionaryPtr()> AppDictionary = [] { return Base::DictionaryPtr(); };

    Base::Delegate<void(const StoreItem&, int quantity)> StoreItemPurchased = [](const StoreItem&, int) {};
};

}  // namespace Zarel::Config
