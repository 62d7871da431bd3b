#pragma once

#include "base/time/DateTime.h"
#include "config/items/Item.h"
#include "config/store/StoreOffers.h"

namespace Zarel::Config {

/// Goods that a player holds until a date.
class ExpirableItem : public Item {
public:
    static void Describe(Base::TypeBuilder<ExpirableItem>& type);

    /// Posted by the item, with its ID and its new date under the two keys.
    static constexpr std::string_view ExpirationDateChangedNotification = "ExpirableItemExpirationDateChanged";
    static constexpr std::string_view ItemKey = "item";
    static constexpr std::string_view ExpirationKey = "expiration";

    ExpirableItem(const Base::Dictionary& dict, int sortOrder, std::string defaultID = {});

    /// Never active on the word of the device's clock alone.
    bool AccurateTimeRequired;

    bool IsActive(Saving::ISaveGameBase& saveGame) const;
    bool IsExpired(Saving::ISaveGameBase& saveGame) const;

    /// Announces the date that the save game now holds.
    virtual void UpdateExpirationDate(Saving::ISaveGameBase& saveGame);
    /// The end of a period that starts then.
    virtual Base::DateTime CalculateExpirationDate(Base::DateTime startDate) const = 0;

    /// The IDs that the definition gives, or else those of the bundles that hold the item.
    const std::vector<std::string>& PreferredStoreItems() const;
    /// The first preferred bundle that is unlocked and not hidden, judged without a save game.
    std::shared_ptr<StoreItem> GetStoreItem() const;

private:
    StoreOffers offers;
};

}  // namespace Zarel::Config
