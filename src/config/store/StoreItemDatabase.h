#pragma once

#include "config/items/ItemDatabase.h"
#include "config/store/StoreItem.h"

namespace Zarel::Config {

/// Its built-in type is "bundle".
class StoreItemDatabase : public ItemDatabase<StoreItem> {
public:
    /// The entries on that shelf, by `SortOrder`.
    const Items& GetItems(const std::string& tag) const;

protected:
    std::shared_ptr<StoreItem> MakeItem(int index, const std::string& type, Base::Dictionary& dict,
                                        ConfigurationFile& config) override;

private:
    mutable std::map<std::string, Items> tagToItemList;
};

}  // namespace Zarel::Config
