/*
 * Hands the item, resource, promo code and store types to the type registry in a single call; a
 * new type has to be added to the list by hand.
 */
#include "config/RegisterTypes.h"

#include "base/Reflection.h"
#include "config/items/DurationItem.h"
#include "config/items/InventoryItem.h"
#include "config/items/Item.h"
#include "config/items/ItemResources.h"
#include "config/items/PromoCode.h"
#include "config/store/StoreItemBundle.h"

namespace Zarel::Config {

void RegisterTypes() {
    Base::TypeRegistry::Instance()
        .Add<Item, ResourceScript, ItemResources, InventoryItem, ExpirableItem, DurationItem, PromoCode, StoreItem,
             StoreItemBundle>();
}

}  // namespace Zarel::Config
