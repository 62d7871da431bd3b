#pragma once

#include "config/items/InventoryItem.h"
#include "config/items/ItemDatabase.h"

namespace Zarel::Config {

/// Its built-in type is "generic".
class InventoryItemDatabase : public ItemDatabase<InventoryItem> {
public:
    /// The items of that reflected class or of one derived from it, by `SortOrder`.
    const Items& GetItems(const Base::Type& itemClass) const;

    /// The same for a class that need not be reflected.
    template <std::derived_from<InventoryItem> T>
    std::vector<std::shared_ptr<T>> GetItems() const {
        std::vector<std::shared_ptr<T>> typed;
        for (const auto& item : InSortOrder([](const auto& any) { return dynamic_cast<T*>(any.get()) != nullptr; }))
            typed.push_back(std::static_pointer_cast<T>(item));
        return typed;
    }

protected:
    std::shared_ptr<InventoryItem> MakeItem(int index, const std::string& type, Base::Dictionary& dict,
                                            ConfigurationFile& config) override;

private:
    mutable std::map<const Base::Type*, Items> typeToItemList;
};

}  // namespace Zarel::Config
