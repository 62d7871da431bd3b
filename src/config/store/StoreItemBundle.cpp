/*
 * Sells a set of goods, read as award data from the definition's "contents", as one store entry.
 * The base class handles price, rules and spending. This class adds a check of the contents to the
 * unlocked rule and supplies the award step that `ExecutePurchase` calls once the money is spent.
 */
#include "config/store/StoreItemBundle.h"

#include "base/Reflection.h"
#include "config/items/ExpirableItem.h"
#include "config/items/InventoryItem.h"
#include "engine/core/Log.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "saving/awards/AwardDataParser.h"
#include "saving/ledger/TransactionData.h"

namespace Zarel::Config {
namespace {

namespace Dict = Util::DictionaryExtensions;

std::shared_ptr<Saving::AwardData> ReadContents(const Base::Dictionary& dict, const std::string& id) {
    const Base::Variant* contents = dict.Find("contents");
    const Base::DictionaryPtr awards = contents ? contents->AsDictionary() : nullptr;
    std::optional<Saving::AwardData> read =
        Saving::AwardDataParser::Instance().ConstructFromDictionary(awards.get(), nullptr);
    // Missing or unreadable contents do not stop the entry from loading. They are logged and
    // replaced by empty awards, which is why the other methods use `Contents` without a null
    // check.
    if (!read) {
        Motor::Log::Error("Store item bundle " + id + " has no contents");
        read.emplace();
    }
    return std::make_shared<Saving::AwardData>(std::move(*read));
}

}  // namespace

void StoreItemBundle::Describe(Base::TypeBuilder<StoreItemBundle>& type) {
    type.Extends<StoreItem>();
}

// `ReadContents` may use `ID` because the base class is fully built before the members.
StoreItemBundle::StoreItemBundle(const ConfigurationFile& config, const Base::Dictionary& dict, int sortOrder)
    : StoreItem(config, dict, sortOrder), Contents(ReadContents(dict, ID)),
      QuantityDescription(Dict::TryGetValue<std::string>(dict, "quantityDescription")) {}

bool StoreItemBundle::IncludesItem(const InventoryItem& item) const {
    return Contents->GetInventory(item.ID) != nullptr;
}

bool StoreItemBundle::IncludesExpirable(const ExpirableItem& item) const {
    return Contents->GetExpirable(item.ID) != nullptr;
}

std::optional<std::string> StoreItemBundle::PrimaryInventoryItem() const {
    const auto inventory = Contents->GetInventory();
    // The first inventory award stands for the whole bundle, so the order of the awards matters.
    return inventory.empty() ? std::nullopt : std::optional(inventory.front()->ItemID);
}

bool StoreItemBundle::GetUnlocked(Saving::ISaveGameBase* saveGame, Util::EvaluatorVariables* context) const {
    // Without a save game the contents cannot be checked, and the configured rule alone decides.
    if (saveGame && !Contents->IsValid(*saveGame))
        return false;
    return StoreItem::GetUnlocked(saveGame, context);
}

void StoreItemBundle::AwardGoods(Saving::ISaveGameBase& game, int quantity, Saving::TransactionData* transaction) {
    if (transaction) {
        transaction->SetContents(*Contents);
        return;
    }
    // The awards are applied once per unit bought, so a quantity of 3 applies them three times and
    // 0 not at all.
    for (int i = 0; i < quantity; ++i)
        Contents->ApplyAwards(game, ID);
}

}  // namespace Zarel::Config
