/*
 * Reads a configuration list into items keyed by ID, leaving the making of each to the caller's
 * function. An entry that fails is logged and the loop goes on, so the table can be shorter than
 * the list.
 */
#include "config/items/ItemTable.h"

#include "base/Errors.h"
#include "base/TypeName.h"
#include "engine/core/Log.h"
#include "foundation/collections/DictionaryExtensions.h"

namespace Zarel::Config {
namespace {

namespace Dict = Util::DictionaryExtensions;

// Works from the raw dictionary, since there is no item to ask for its name.
std::string Unmade(const Base::Dictionary& dict) {
    return Dict::Get(dict, "name", "<No name>") + " (" + Dict::Get(dict, "id", "<No ID>") + ") of type " +
           Dict::Get(dict, "type", "<No Type>");
}

}  // namespace

ItemTable ReadItemTable(const Base::ListPtr& definitions, const std::type_info& itemType, const ItemMaker& make) {
    ItemTable table;
    if (!definitions) {
        Motor::Log::Warning("No item data in configuration file for " + Base::ShortTypeName(itemType) +
                            ". Game may not work properly if it requires this type of items.");
        return table;
    }
    // Counts the items made, not the list positions: if the second of three entries fails, the
    // other two get 0 and 1.
    int count = 0;
    for (const Base::Variant& element : *definitions) {
        const Base::DictionaryPtr dict = element.AsDictionary();
        // An element that is no dictionary is passed over without a log entry.
        if (!dict)
            continue;
        std::shared_ptr<Item> item;
        try {
            item = make(count, Dict::Get<std::string>(dict, "type"), *dict);
        } catch (const std::exception& error) {
            Motor::Log::Warning("Failed to make item: " + Base::ErrorText(error));
            continue;
        }
        if (!item) {
            Motor::Log::Warning("Failed to make item: " + Unmade(*dict));
            continue;
        }
        // This has to come before Set, while the old item can still be named. The newcomer keeps
        // its own index: IDs a, b, a leave a first with index 2, then b with index 1.
        if (const std::shared_ptr<Item>* old = table.Find(item->ID))
            Motor::Log::Error("ID " + item->ID + " is being reused. " + (*old)->Name + " is being replaced by " +
                              item->Name);
        table.Set(item->ID, item);
        ++count;
    }
    return table;
}

}  // namespace Zarel::Config
