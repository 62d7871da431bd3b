/*
 * Adds a game's own types to the untyped save game, so that its code needs no casts. Construction
 * takes the parts from main data or one by one and makes the redeemer itself; ToMainData goes the
 * other way and packs the same parts for saving.
 */
#pragma once

#include "saving/economy/CurrencyManager.h"
#include "saving/economy/ExpirablesManager.h"
#include "saving/economy/InventoryManager.h"
#include "saving/promo/PromoCodeRedeemer.h"
#include "saving/savegame/AbstractSaveGame.h"
#include "saving/savegame/MainDataBase.h"

namespace Zarel::Saving {

/// The base of a game's save game.
template <class TMainData, class TGameData, class TMergedTransactionData, class TPromoCodeRedeemer>
class SaveGameBase : public AbstractSaveGame {
public:
    /// Shares the data's objects, so a merge into this game changes the data too.
    explicit SaveGameBase(const TMainData& data)
        : SaveGameBase(data.GameData(), data.IdentityData(), data.TransactionData()) {}

    SaveGameBase(std::shared_ptr<TGameData> data, std::shared_ptr<IdentityData> owner,
                 std::shared_ptr<TMergedTransactionData> ledger)
        : AbstractSaveGame(std::move(data), std::move(owner), std::move(ledger),
                           std::make_unique<TPromoCodeRedeemer>()) {}

    // The casts are unchecked. They hold because the constructor accepts only these types, so a
    // derived game that replaces one of the protected pointers must keep to the same type.
    TGameData& GameData() const { return static_cast<TGameData&>(*gameData); }
    TMergedTransactionData& Transactions() const { return static_cast<TMergedTransactionData&>(*transactions); }
    TPromoCodeRedeemer& PromoCodes() const { return static_cast<TPromoCodeRedeemer&>(*promoCodes); }

    /// Main data that shares this game's objects.
    std::shared_ptr<TMainData> ToMainData(const Metadata& metadata) const {
        // Only the metadata is copied. Changes made to the game after this call still show in the
        // returned data.
        return std::make_shared<TMainData>(identity, std::make_shared<Metadata>(metadata),
                                           std::static_pointer_cast<TGameData>(gameData),
                                           std::static_pointer_cast<TMergedTransactionData>(transactions));
    }
};

}  // namespace Zarel::Saving
