#pragma once

#include "config/items/Item.h"
#include "config/store/PurchaseResult.h"
#include "script/EvaluatorFunc.h"

#include <optional>
#include <vector>

namespace Zarel::Saving {
class TransactionData;
}

namespace Zarel::Config {

class ConfigurationFile;
class ExpirableItem;

/// Something that is sold for one of the game's currencies. Wherever a save game or a context is a pointer, it may be
/// null. Main thread only.
class StoreItem : public Item {
public:
    static void Describe(Base::TypeBuilder<StoreItem>& type);

    /// The default one, until the game sets its own.
    static std::shared_ptr<IPurchaseResultFactory> PurchaseResultFactory();
    static void SetPurchaseResultFactory(std::shared_ptr<IPurchaseResultFactory> factory);

    /// The context in which rules are evaluated: the given one, or if need be a new one, with the save game in it.
    static Util::EvaluatorVariablesRef CreateSaveGameContext(Saving::ISaveGameBase* saveGame,
                                                             Util::EvaluatorVariables* existingContext);

    /// Raises `ArgumentError` for a definition without tags or without a price.
    StoreItem(const ConfigurationFile& config, const Base::Dictionary& dict, int sortOrder, std::string defaultID = {});

    /// None if the price names no currency: it is then shown as written, and the entry cannot be bought.
    std::optional<Saving::CurrencyType> VirtualCurrency;
    std::shared_ptr<ExpirableItem> ExpiringItem;
    std::vector<std::string> Tags;

    /// Evaluated afresh, without its fraction; -1 without a currency.
    int Price() const;
    std::string DisplayPrice() const;

    bool HasTag(std::string_view tag) const;
    virtual std::optional<std::string> PrimaryInventoryItem() const { return std::nullopt; }

    /// The configuration values that hold the entry's rules. Without them it is unlocked and shown.
    std::string UnlockedVariable() const;
    std::string HiddenVariable() const;
    virtual bool GetUnlocked(Saving::ISaveGameBase* saveGame, Util::EvaluatorVariables* context = nullptr) const;
    virtual bool GetHidden(Saving::ISaveGameBase* saveGame, Util::EvaluatorVariables* context = nullptr) const;

    bool IsAffordable(Saving::ISaveGameBase* saveGame) const;
    bool CanPurchase(Saving::ISaveGameBase* saveGame, Util::EvaluatorVariables* context = nullptr) const;

    /// `ExecutePurchase`, unless the entry is hidden or locked.
    virtual std::unique_ptr<IPurchaseResult> Purchase(Saving::ISaveGameBase* game, const std::string& location,
                                                      int quantity = 1, Util::EvaluatorVariables* context = nullptr);
    /// Spends, awards and saves. The result is the invalid one without a game, for a negative quantity, and for a cost
    /// that is no number or does not fit.
    virtual std::unique_ptr<IPurchaseResult> ExecutePurchase(Saving::ISaveGameBase* game, const std::string& location,
                                                             int quantity);
    /// Given a transaction, the goods go into that and not into the game.
    virtual void AwardGoods(Saving::ISaveGameBase& game, int quantity, Saving::TransactionData* transaction) = 0;

private:
    std::optional<int> CostOf(int quantity) const;

    Util::EvaluatorFunc<double> priceFunction;
    std::optional<std::string> displayPrice;  ///< Of a price that cannot change.
};

}  // namespace Zarel::Config
