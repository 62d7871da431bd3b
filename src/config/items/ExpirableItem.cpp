/*
 * Tells whether a timed item still runs by comparing the date that the save game holds for it with
 * the game clock. The definition itself stores no date, so it can be asked about one save game
 * after another. Store look-ups go through a set of offers built together with the item.
 */
#include "config/items/ExpirableItem.h"

#include "base/Reflection.h"
#include "config/store/StoreItemBundle.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/time/GameTime.h"
#include "foundation/time/TimeUtil.h"
#include "saving/economy/ExpirablesManager.h"
#include "saving/game/ISaveGameBase.h"

namespace Zarel::Config {

void ExpirableItem::Describe(Base::TypeBuilder<ExpirableItem>& type) {
    type.Extends<Item>();
    type.For(Base::Audience::Console).Field("AccurateTimeRequired", &ExpirableItem::AccurateTimeRequired);
}

// The offers get a test that captures `this`, so it must not outlive the item. Item cannot be
// copied, which keeps the captured address right.
ExpirableItem::ExpirableItem(const Base::Dictionary& dict, int sortOrder, std::string defaultID)
    : Item(dict, sortOrder, std::move(defaultID)),
      AccurateTimeRequired(Util::DictionaryExtensions::Get<bool>(dict, "accuracyRequired")),
      offers(dict, [this](const StoreItemBundle& bundle) { return bundle.IncludesExpirable(*this); }) {}

// The flag is checked here but not in IsExpired, so without server time an item can be neither
// active nor expired.
bool ExpirableItem::IsActive(Saving::ISaveGameBase& saveGame) const {
    if (AccurateTimeRequired && !Util::TimeUtil::HasServerTime())
        return false;
    return !IsExpired(saveGame);
}

bool ExpirableItem::IsExpired(Saving::ISaveGameBase& saveGame) const {
    // The end date itself no longer counts: an item is expired from that very instant.
    return saveGame.Expirables().GetExpirationDate(*this) <= Util::GameTime::Now();
}

// The date is read back from the save game, so the new one must be stored there before this call.
void ExpirableItem::UpdateExpirationDate(Saving::ISaveGameBase& saveGame) {
    Base::Dictionary info;
    info.Set(std::string(ItemKey), ID);
    info.Set(std::string(ExpirationKey), saveGame.Expirables().GetExpirationDate(*this));
    Util::NotificationCenter::DefaultCenter().PostNotification(ExpirationDateChangedNotification, this,
                                                               std::move(info));
}

const std::vector<std::string>& ExpirableItem::PreferredStoreItems() const {
    return offers.IDs();
}

std::shared_ptr<StoreItem> ExpirableItem::GetStoreItem() const {
    return offers.FirstAvailableBundle(nullptr);
}

}  // namespace Zarel::Config
