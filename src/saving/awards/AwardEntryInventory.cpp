/*
 * Awards a number of one inventory item, identified by its ID. The grant goes straight to the
 * inventory manager, while the display text depends on the item's definition in the configuration
 * file. Entries with the same ID merge into a new one that holds the combined amount.
 */
#include "saving/awards/AwardEntryInventory.h"

#include "config/ConfigurationFile.h"
#include "config/items/InventoryItemDatabase.h"
#include "saving/economy/Amounts.h"
#include "saving/economy/InventoryManager.h"
#include "saving/game/ISaveGameBase.h"
#include "saving/serializer/Saved.h"

namespace Zarel::Saving {

void AwardEntryInventory::Describe(Base::TypeBuilder<AwardEntryInventory>& type) {
    Saved<AwardEntry>(type).Field("ItemID", &AwardEntryInventory::ItemID);
}

AwardEntryInventory::AwardEntryInventory() : AwardEntry("Award.Inventory.<Unset>", 1) {}

AwardEntryInventory::AwardEntryInventory(std::string inventoryItem, int amount)
    : AwardEntry("Award.Inventory." + inventoryItem, amount), ItemID(std::move(inventoryItem)) {}

void AwardEntryInventory::Apply(ISaveGameBase& saveGame, std::string_view /*source*/) const {
    saveGame.Inventory().AwardInGame(ItemID, Amount);
}

// There is no text if the item cannot be found or its award string is empty.
std::optional<std::string> AwardEntryInventory::GetDisplayString() const {
    const auto file = Config::ConfigurationFile::Instance();
    const auto item = file && file->Inventory ? file->Inventory->Get(ItemID) : nullptr;
    if (!item || item->AwardString().empty())
        return std::nullopt;
    return item->AwardString() + " x" + std::to_string(Amount);
}

// The "inv" list holds two shapes: an amount of 1 adds the bare ID, while 3 adds a dictionary with
// "id" and an "amt" of 3.
void AwardEntryInventory::AddToDictionary(Base::Dictionary& dict) const {
    if (Amount == 1)
        AppendToList(dict, "inv", ItemID);
    else
        AppendToList(dict, "inv", Base::Dictionary{{"id", ItemID}, {"amt", Amount}});
}

AwardEntryPtr AwardEntryInventory::Combine(const AwardEntry& other) {
    const auto* same = dynamic_cast<const AwardEntryInventory*>(&other);
    if (!same || same->ItemID != ItemID)
        return nullptr;
    return std::make_shared<AwardEntryInventory>(ItemID, AddAmounts(Amount, same->Amount));
}

}  // namespace Zarel::Saving
