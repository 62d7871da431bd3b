#pragma once

#include "config/items/Item.h"
#include "config/store/StoreOffers.h"

namespace Zarel::Config {

/// Goods that a player holds in counts. The store look-ups find nothing while no configuration file is in force.
class InventoryItem : public Item {
public:
    static void Describe(Base::TypeBuilder<InventoryItem>& type);

    InventoryItem(const Base::Dictionary& dict, int sortOrder, std::string defaultID = {});

    std::string CustomData;

    virtual bool UnlimitedUse() const { return false; }
    /// How the description of an award names it.
    virtual std::string AwardString() const { return Name; }

    /// The IDs that the definition gives, or else those of the bundles that hold the item.
    const std::vector<std::string>& PreferredStoreItems() const;

    /// An index beyond either end stands for that end.
    std::shared_ptr<StoreItem> GetStoreItemAtIndex(int index) const;
    /// The first preferred bundle that is unlocked and not hidden. The save game may be null.
    std::shared_ptr<StoreItem> GetStoreItem(Saving::ISaveGameBase* saveGame) const;
    /// The same, or else the first preferred bundle.
    std::shared_ptr<StoreItem> GetStoreItemIncludingUnavailable(Saving::ISaveGameBase* saveGame) const;

private:
    StoreOffers offers;
};

}  // namespace Zarel::Config
