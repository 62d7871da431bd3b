/*
 * Makes inventory items and sorts them out by reflected class, keeping each class's list once it
 * is worked out. A kept list is not refreshed, so ask for one only after the database has been
 * filled.
 */
#include "config/items/InventoryItemDatabase.h"

#include "base/Reflection.h"

namespace Zarel::Config {

const InventoryItemDatabase::Items& InventoryItemDatabase::GetItems(const Base::Type& itemClass) const {
    if (const auto cached = typeToItemList.find(&itemClass); cached != typeToItemList.end())
        return cached->second;
    // Map entries do not move, so a reference handed out earlier stays valid when another class's
    // list is added.
    return typeToItemList[&itemClass] = InSortOrder([&](const std::shared_ptr<InventoryItem>& item) {
               const InventoryItem& held = *item;
               // Through a reference to a polymorphic object, typeid gives the class it was made
               // as. Where that has no reflected type, the item is left out.
               const Base::Type* actual = Base::Type::Of(typeid(held));
               return actual && actual->IsA(itemClass);
           });
}

std::shared_ptr<InventoryItem> InventoryItemDatabase::MakeItem(int index, const std::string& type,
                                                               Base::Dictionary& dict, ConfigurationFile& config) {
    if (auto made = ItemDatabase::MakeItem(index, type, dict, config))
        return made;
    return type == "generic" ? std::make_shared<InventoryItem>(dict, index) : nullptr;
}

}  // namespace Zarel::Config
