/*
 * Keeps a list of store entry IDs for an item and looks the entries up on request. The IDs come
 * from the definition or, failing that, from a search through the store's bundles at the first
 * use. Only IDs are kept: each lookup goes to the store in force at that moment, so the entries
 * found can change with the file.
 */
#include "config/store/StoreOffers.h"

#include "base/Errors.h"
#include "config/ConfigurationFile.h"
#include "config/store/StoreItemBundle.h"
#include "config/store/StoreItemDatabase.h"
#include "foundation/collections/DictionaryExtensions.h"

#include <algorithm>

namespace Zarel::Config {
namespace {

// Returns shared ownership, so the store stays alive while a caller works with it.
std::shared_ptr<StoreItemDatabase> StoreInForce() {
    const auto file = ConfigurationFile::Instance();
    return file ? file->Store : nullptr;
}

}  // namespace

StoreOffers::StoreOffers(const Base::Dictionary& definition, BundleTest sellsItem) : sellsItem(std::move(sellsItem)) {
    const Base::ListPtr given = Util::DictionaryExtensions::GetList(definition, "storeItems", ',');
    if (!given)
        return;
    for (const Base::Variant& id : *given) {
        const std::string* text = id.AsText();
        if (!text)
            throw Base::CastError("Store item IDs are texts, not " + id.ToString());
        ids.push_back(*text);
    }
    // A list that is given but empty counts as known too, and no bundles are searched for then.
    known = true;
}

const std::vector<std::string>& StoreOffers::IDs() const {
    if (known)
        return ids;
    // Without a file in force nothing is settled, so a later call may still find the bundles.
    const auto store = StoreInForce();
    if (!store)
        return ids;
    // The IDs follow the order of the store. Once gathered they stay, even if another file comes
    // into force.
    for (const std::shared_ptr<StoreItem>& entry : *store)
        if (const auto* bundle = dynamic_cast<const StoreItemBundle*>(entry.get()); bundle && sellsItem(*bundle))
            ids.push_back(entry->ID);
    known = true;
    return ids;
}

std::shared_ptr<StoreItem> StoreOffers::Nearest(int index) const {
    const std::vector<std::string>& preferred = IDs();
    const auto store = StoreInForce();
    // An empty list has to be caught before the clamp below, whose upper bound would be -1.
    if (preferred.empty() || !store)
        return nullptr;
    const int last = static_cast<int>(preferred.size()) - 1;
    // With three IDs, an index of -1 gives the first entry and 7 gives the third.
    return store->Get(preferred[static_cast<std::size_t>(std::clamp(index, 0, last))]);
}

std::shared_ptr<StoreItem> StoreOffers::FirstBundle() const {
    return FindBundle([](const StoreItemBundle&) { return true; });
}

std::shared_ptr<StoreItem> StoreOffers::FirstAvailableBundle(Saving::ISaveGameBase* saveGame) const {
    return FindBundle([saveGame](const StoreItemBundle& bundle) {
        return bundle.GetUnlocked(saveGame, nullptr) && !bundle.GetHidden(saveGame, nullptr);
    });
}

std::shared_ptr<StoreItem> StoreOffers::FindBundle(const BundleTest& wanted) const {
    const std::vector<std::string>& preferred = IDs();
    const auto store = StoreInForce();
    if (!store)
        return nullptr;
    // IDs that do not lead to a bundle in the present store are passed over, so the first match in
    // list order wins.
    for (const std::string& id : preferred)
        if (auto bundle = store->Get<StoreItemBundle>(id); bundle && wanted(*bundle))
            return bundle;
    return nullptr;
}

}  // namespace Zarel::Config
