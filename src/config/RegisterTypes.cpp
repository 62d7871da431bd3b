#include "config/RegisterTypes.h"

#include "base/Reflection.h"
#include "config/items/Item.h"
#include "config/items/ItemResources.h"

namespace Zarel::Config {

void RegisterTypes() {
    Base::TypeRegistry::Instance().Add<Item, ResourceScript, ItemResources>();
}

}  // namespace Zarel::Config
