/*
 * Finds store entries by tag and adds bundles to the item types that the base database can make.
 */
#include "config/store/StoreItemDatabase.h"

#include "config/store/StoreItemBundle.h"

namespace Zarel::Config {

const StoreItemDatabase::Items& StoreItemDatabase::GetItems(const std::string& tag) const {
    if (const auto cached = tagToItemList.find(tag); cached != tagToItemList.end())
        return cached->second;
    // An empty list is kept too. Lists are not rebuilt, so entries must be loaded before their tag
    // is first asked for.
    return tagToItemList[tag] = InSortOrder([&](const std::shared_ptr<StoreItem>& item) { return item->HasTag(tag); });
}

std::shared_ptr<StoreItem> StoreItemDatabase::MakeItem(int index, const std::string& type, Base::Dictionary& dict,
                                                       ConfigurationFile& config) {
    if (auto made = ItemDatabase::MakeItem(index, type, dict, config))
        return made;
    // Types known to neither class give null.
    return type == "bundle" ? std::make_shared<StoreItemBundle>(config, dict, index) : nullptr;
}

}  // namespace Zarel::Config
