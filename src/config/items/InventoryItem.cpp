/*
 * Builds a counted item from its dictionary and finds the store bundles that offer it. The
 * look-ups share one set of offers and differ in how they treat bundles that are locked or hidden.
 */
#include "config/items/InventoryItem.h"

#include "base/Reflection.h"
#include "config/store/StoreItemBundle.h"
#include "foundation/collections/DictionaryExtensions.h"

namespace Zarel::Config {

void InventoryItem::Describe(Base::TypeBuilder<InventoryItem>& type) {
    type.Extends<Item>();
    // Pointers to virtual methods dispatch on the actual object, so an override in a derived class
    // is what gets read here.
    type.For(Base::Audience::Console)
        .Field("CustomData", &InventoryItem::CustomData)
        .Property("UnlimitedUse", &InventoryItem::UnlimitedUse)
        .Property("AwardString", &InventoryItem::AwardString);
}

// The test given to the offers captures `this` and is valid only as long as the item lives.
InventoryItem::InventoryItem(const Base::Dictionary& dict, int sortOrder, std::string defaultID)
    : Item(dict, sortOrder, std::move(defaultID)),
      CustomData(Util::DictionaryExtensions::Get<std::string>(dict, "customData")),
      offers(dict, [this](const StoreItemBundle& bundle) { return bundle.IncludesItem(*this); }) {}

const std::vector<std::string>& InventoryItem::PreferredStoreItems() const {
    return offers.IDs();
}

std::shared_ptr<StoreItem> InventoryItem::GetStoreItemAtIndex(int index) const {
    return offers.Nearest(index);
}

std::shared_ptr<StoreItem> InventoryItem::GetStoreItem(Saving::ISaveGameBase* saveGame) const {
    return offers.FirstAvailableBundle(saveGame);
}

// The fallback runs only when no bundle is available, and it ignores locks and hiding. The result
// can therefore be a bundle that the player cannot get yet.
std::shared_ptr<StoreItem> InventoryItem::GetStoreItemIncludingUnavailable(Saving::ISaveGameBase* saveGame) const {
    if (auto available = GetStoreItem(saveGame))
        return available;
    return offers.FirstBundle();
}

}  // namespace Zarel::Config
