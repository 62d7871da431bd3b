#pragma once

#include "saving/economy/Currency.h"

#include <map>

namespace Zarel::Saving {

/// The live currencies of a save game.
class CurrencyManager {
public:
    /// Gives formulas the variables "Currency.Basic" and "Currency.Premium", which are 0 without a save game.
    static void Initialize();

    explicit CurrencyManager(ISaveGameBase& saveGame);

    std::map<CurrencyType, Currency> Currencies;

    Currency& Basic() { return GetCurrency(CurrencyType::Basic); }
    Currency& Premium() { return GetCurrency(CurrencyType::Premium); }

    /// Raises `RangeError` for a number that is no currency type.
    Currency& GetCurrency(CurrencyType type);

    void BecomeCurrentGame();
    void ResignCurrentGame();
};

}  // namespace Zarel::Saving
