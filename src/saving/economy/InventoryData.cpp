/*
 * Tracks items in two ways: as earned and spent counts, and as a list of owned ids with a set
 * beside it for lookup. A new object starts with the configured default items, which are read once
 * and shared. That starting state is also the yardstick for whether a save holds anything worth
 * keeping. The list and the set must change together; loading fills only the list, so Deserialize
 * rebuilds the set.
 */
#include "saving/economy/InventoryData.h"

#include "base/Services.h"
#include "config/ConfigurationFile.h"
#include "config/StaticConfigurationFile.h"
#include "config/items/InventoryItemDatabase.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "saving/serializer/Saved.h"

#include <algorithm>

namespace Zarel::Saving {
namespace {

namespace Dict = Util::DictionaryExtensions;

struct DefaultInventory {
    // No value means not read yet, so a configuration without default items is not read again each
    // time.
    std::optional<InventoryData::Counts> Items;
};

InventoryData::Counts ReadDefaultItems() {
    InventoryData::Counts items;
    const Base::DictionaryPtr section =
        Dict::GetChildDictionary(Config::StaticConfigurationFile::StaticConfig(), {"Inventory"});
    const Base::ListPtr list = Dict::GetList(*section, "DefaultItems");
    if (!list)
        return items;
    for (const Base::Variant& element : *list) {
        const Base::DictionaryPtr item = element.AsDictionary();
        if (!item)
            continue;
        const std::string id = Dict::Get<std::string>(*item, "id");
        const int count = Dict::Get<int>(*item, "count", 1);
        // Entries without an id or with a count below 1 are left out. If an id is listed twice,
        // the later count replaces the earlier one.
        if (!id.empty() && count > 0)
            items.Set(id, count);
    }
    return items;
}

std::string NameOf(const std::string& id) {
    const auto file = Config::ConfigurationFile::Instance();
    const auto item = file && file->Inventory ? file->Inventory->Get(id) : nullptr;
    // An item that the configuration does not know still shows up in the text, with its id.
    return item ? item->Name : "Unknown Item (" + id + ")";
}

std::string Entries(const InventoryData::Counts& counts) {
    std::string text;
    for (const auto& [id, count] : counts)
        text.append(text.empty() ? "" : ", ").append(NameOf(id)).append("=").append(std::to_string(count));
    return text;
}

int CountOf(const InventoryData::Counts& counts, std::string_view id) {
    const int* count = counts.Find(id);
    return count ? *count : 0;
}

}  // namespace

void InventoryData::Describe(Base::TypeBuilder<InventoryData>& type) {
    // What every game starts with is no progress by itself; HasNontrivialData compares with that.
    Saved(type).Field("inventoryEarned", &InventoryData::inventoryEarned).Mark(IgnoreNonTrivialValue());
    type.Field("inventorySpent", &InventoryData::inventorySpent);
    type.Field("owned", &InventoryData::owned).Mark(IgnoreNonTrivialValue());
}

const InventoryData::Counts& InventoryData::DefaultItems() {
    std::optional<Counts>& items = Base::Services::Get<DefaultInventory>().Items;
    if (!items)
        items = ReadDefaultItems();
    return *items;
}

InventoryData::InventoryData() {
    for (const auto& [id, count] : DefaultItems()) {
        // A default count of 5 becomes 5 earned, while a count of 1, which is also what a missing
        // count means, makes the item owned.
        if (count > 1)
            inventoryEarned.Set(id, count);
        else
            SetOwned(id, true);
    }
}

int InventoryData::GetEarned(std::string_view id) const {
    return CountOf(inventoryEarned, id);
}

int InventoryData::GetSpent(std::string_view id) const {
    return CountOf(inventorySpent, id);
}

void InventoryData::SetOwned(std::string_view id, bool own) {
    // Keeps an id from entering the list twice, and ensures that the removal below finds its
    // entry, since erasing the end iterator is undefined.
    if (GetOwned(id) == own)
        return;
    if (own) {
        owned.emplace_back(id);
        ownedSet.emplace(id);
    } else {
        owned.erase(std::ranges::find(owned, id));
        ownedSet.erase(ownedSet.find(id));
    }
}

// Leaves the item with no counts and not owned, even if it is a default item; the starting amount
// does not come back.
void InventoryData::ResetInventory(std::string_view id) {
    inventorySpent.Remove(id);
    inventoryEarned.Remove(id);
    SetOwned(id, false);
}

void InventoryData::Store(std::string_view id, Totals totals) {
    // A total that stays as it was gets no entry, so that earning alone writes no spending.
    if (totals.Earned != GetEarned(id))
        SetEarned(id, totals.Earned);
    if (totals.Spent != GetSpent(id))
        SetSpent(id, totals.Spent);
}

bool InventoryData::HasNontrivialData() const {
    // The marked fields are left out of the first test, so the second compares with a fresh
    // object. If the default is 5 of an item and 2 more are earned, the 7 differs from the fresh
    // 5.
    return ReflectionSerializable::HasNontrivialData() || DiffersFrom(InventoryData());
}

void InventoryData::Deserialize(IDeserializer& deserializer) {
    ReflectionSerializable::Deserialize(deserializer);
    // The set is not among the described fields. Without this line it would still hold the default
    // items that the constructor put there, whatever was loaded.
    ownedSet = {owned.begin(), owned.end()};
}

std::string InventoryData::ToString() const {
    std::string ids;
    for (const std::string& id : owned)
        ids.append(ids.empty() ? "" : ", ").append(id);
    return "[InventoryEarned: {" + Entries(inventoryEarned) + "}, InventorySpent: {" + Entries(inventorySpent) +
           "}, Owned: [" + ids + "]]";
}

}  // namespace Zarel::Saving
