/*
 * Turns definitions into expirable items, asking the registered factories first, so that one of
 * them can take over even "duration".
 */
#include "config/items/ExpirableItemDatabase.h"

#include "config/items/DurationItem.h"

namespace Zarel::Config {

std::shared_ptr<ExpirableItem> ExpirableItemDatabase::MakeItem(int index, const std::string& type,
                                                               Base::Dictionary& dict, ConfigurationFile& config) {
    if (auto made = ItemDatabase::MakeItem(index, type, dict, config))
        return made;
    // On null, ReadItemTable logs the entry and leaves it out.
    return type == "duration" ? std::make_shared<DurationItem>(dict, index) : nullptr;
}

}  // namespace Zarel::Config
