#pragma once

#include "base/Delegate.h"
#include "saving/economy/CurrencyType.h"

#include <string_view>

namespace Zarel::Saving {

/// Where the economy tells analytics and the backend what has happened. Until the app connects them, nobody listens.
struct EconomyReports {
    static EconomyReports& Instance();

    Base::Delegate<void(CurrencyType, std::string_view source, CurrencySourceType, int amount)> CurrencyGained =
        [](CurrencyType, std::string_view, CurrencySourceType, int) {};
    Base::Delegate<void(CurrencyType, std::string_view source, int amount)> CurrencySpent =
        [](CurrencyType, std::string_view, int) {};
    Base::Delegate<void(CurrencyType, int amount)> CurrencyFromAds = [](CurrencyType, int) {};
    Base::Delegate<void(std::string_view code, std::string_view source)> PromoCodeRedeemed = [](std::string_view,
                                                                                                std::string_view) {};

    /// The two currency levels that the backend tracks.
    Base::Delegate<void(int delta, int balance)> UpdatePrimaryValue = [](int, int) {};
    Base::Delegate<void(int delta, int balance)> UpdateSecondaryValue = [](int, int) {};
};

}  // namespace Zarel::Saving
