/*
 * Plugs the making of expirable items into the general database, whose Create constructs the
 * object first and fills it afterwards, so that the override is reached.
 */
#pragma once

#include "config/items/ExpirableItem.h"
#include "config/items/ItemDatabase.h"

namespace Zarel::Config {

/// Its built-in type is "duration".
class ExpirableItemDatabase : public ItemDatabase<ExpirableItem> {
protected:
    std::shared_ptr<ExpirableItem> MakeItem(int index, const std::string& type, Base::Dictionary& dict,
                                            ConfigurationFile& config) override;
};

}  // namespace Zarel::Config
