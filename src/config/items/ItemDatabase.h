#pragma once

#include "base/Services.h"
#include "config/items/ItemTable.h"

#include <algorithm>
#include <concepts>
#include <vector>

namespace Zarel::Config {

class ConfigurationFile;

/// The definitions of one of a configuration file's lists. It is a range of `shared_ptr<T>`. Main thread only.
template <class T>
class ItemDatabase {
public:
    using Items = std::vector<std::shared_ptr<T>>;

    /// Gives null to pass. The type is empty for an entry that names none.
    using ItemFactory = Base::Delegate<std::shared_ptr<T>(int index, const std::string& type, Base::Dictionary& dict,
                                                          ConfigurationFile& config)>;

    /// For every database of T that is made from now on. Factories are asked in order, before the built-in types.
    static void AddItemFactory(ItemFactory factory) { ItemFactories().push_back(std::move(factory)); }

    /// A null list is logged and gives an empty database.
    template <class Database = ItemDatabase>
    static std::shared_ptr<Database> Create(const Base::ListPtr& itemDefinitions, ConfigurationFile& config) {
        auto database = std::make_shared<Database>();
        database->Fill(itemDefinitions, config);
        return database;
    }

    virtual ~ItemDatabase() = default;

    /// Null if there is no such item, or if it is no U.
    template <std::derived_from<T> U = T>
    std::shared_ptr<U> Get(std::string_view id) const {
        const std::shared_ptr<Item>* item = table.Find(id);
        return item ? std::dynamic_pointer_cast<U>(*item) : nullptr;
    }

    int Count() const { return static_cast<int>(items.size()); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    /// Called when the file is no longer in force.
    virtual void Unload() {}

protected:
    virtual std::shared_ptr<T> MakeItem(int index, const std::string& type, Base::Dictionary& dict,
                                        ConfigurationFile& config) {
        // A copy, since a factory may add another.
        for (const ItemFactory& factory : std::vector(ItemFactories()))
            if (auto item = factory(index, type, dict, config))
                return item;
        return nullptr;
    }

    /// An item that replaced another stands in that one's place in the table, so this order can differ from it.
    Items InSortOrder(std::predicate<const std::shared_ptr<T>&> auto wanted) const {
        Items chosen;
        std::ranges::copy_if(items, std::back_inserter(chosen), wanted);
        std::ranges::stable_sort(chosen, {}, &T::SortOrder);
        return chosen;
    }

private:
    static std::vector<ItemFactory>& ItemFactories() { return Base::Services::Get<std::vector<ItemFactory>>(); }

    void Fill(const Base::ListPtr& definitions, ConfigurationFile& config) {
        table = ReadItemTable(definitions, typeid(T), [&](int index, const std::string& type, Base::Dictionary& dict) {
            return MakeItem(index, type, dict, config);
        });
        for (const auto& [id, item] : table)
            items.push_back(std::static_pointer_cast<T>(item));
    }

    ItemTable table;
    Items items;
};

}  // namespace Zarel::Config
