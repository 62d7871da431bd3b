#pragma once

#include "backend/analytics/EventParameters.h"
#include "base/Services.h"
#include "saving/economy/CurrencyType.h"

namespace Zarel::Analytics {

/// What analytics needs to know of a game's economy. The defaults suit a game that has none.
struct EconomyHooks {
    static EconomyHooks& Instance() { return Base::Services::Get<EconomyHooks>(); }

    EventParameters::ItemFormatter ItemID = [](const Base::ObjectRef&) { return std::optional<Base::Variant>(); };
    Base::Delegate<bool(Saving::CurrencyType)> IsOfferWallCurrency = [](Saving::CurrencyType) { return false; };
};

}  // namespace Zarel::Analytics
