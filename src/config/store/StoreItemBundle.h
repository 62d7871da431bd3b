#pragma once

#include "config/store/StoreItem.h"

namespace Zarel::Saving {
class AwardData;
}

namespace Zarel::Config {

class InventoryItem;

/// A store entry that awards a bundle of goods.
class StoreItemBundle : public StoreItem {
public:
    static void Describe(Base::TypeBuilder<StoreItemBundle>& type);

    StoreItemBundle(const ConfigurationFile& config, const Base::Dictionary& dict, int sortOrder);

    std::shared_ptr<Saving::AwardData> Contents;  ///< Never null.
    std::optional<std::string> QuantityDescription;

    bool IncludesItem(const InventoryItem& item) const;
    bool IncludesExpirable(const ExpirableItem& item) const;
    std::optional<std::string> PrimaryInventoryItem() const override;

    /// It is also locked for a game to which its contents are of no use.
    bool GetUnlocked(Saving::ISaveGameBase* saveGame, Util::EvaluatorVariables* context = nullptr) const override;
    void AwardGoods(Saving::ISaveGameBase& game, int quantity, Saving::TransactionData* transaction) override;
};

}  // namespace Zarel::Config
