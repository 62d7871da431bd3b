#include "saving/economy/InventoryManager.h"

#include "saving/economy/InventoryData.h"
#include "saving/game/ISaveGameBase.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "saving/savegame/GameDataBase.h"
#include "script/EvaluatorFunctions.h"

#include <algorithm>

namespace Zarel::Saving {
namespace {

/// Asks the game of the context, and finds 0 without one.
template <class Read>
void AddCount(std::string_view name, Read read) {
    Util::EvaluatorFunctions::AddFunction(
        name,
        [read](Util::EvaluatorVariables* context, const std::string& id) -> double {
            ISaveGameBase* game = SaveGameExtensions::GetSaveGame(context);
            return game ? read(*game, id) : 0;
        },
        false);
}

}  // namespace

void InventoryManager::Initialize() {
    if (Util::EvaluatorFunctions::HasFunction("@Inventory"))
        return;
    AddCount("@Inventory", [](ISaveGameBase& game, const std::string& id) { return game.Inventory()[id]; });
    AddCount("@InventorySpent",
             [](ISaveGameBase& game, const std::string& id) { return game.GameDataBase().Inventory.GetSpent(id); });
    AddCount("@InventoryEarned",
             [](ISaveGameBase& game, const std::string& id) { return game.GameDataBase().Inventory.GetEarned(id); });
}

InventoryManager::InventoryManager(ISaveGameBase& saveGame)
    : transactions(saveGame.TransactionsBase()), inventory(saveGame.GameDataBase().Inventory) {}

int InventoryManager::operator[](std::string_view id) const {
    return ClampAmount(std::int64_t{transactions.GetInventory(id)} + (inventory.GetOwned(id) ? 1 : 0) +
                       inventory.GetEarned(id) - inventory.GetSpent(id));
}

bool InventoryManager::OwnAny(std::string_view id) const {
    return inventory.GetOwned(id) ||
           inventory.GetSpent(id) < std::int64_t{transactions.GetInventory(id)} + inventory.GetEarned(id);
}

void InventoryManager::AwardInGame(std::string_view id, int amount) {
    // An item held just once, as an unlock is, gets a mark rather than a count.
    if (amount == 1 && inventory.GetEarned(id) == 0 && !inventory.GetOwned(id) && transactions.GetInventory(id) == 0) {
        inventory.SetOwned(id, true);
        return;
    }
    ConvertOwnedToEarned(id);
    inventory.Earn(id, amount);
}

bool InventoryManager::Spend(std::string_view id, int amount) {
    ConvertOwnedToEarned(id);
    const int count = (*this)[id];
    if (count < amount)
        return false;
    inventory.Spend(id, amount);
    return true;
}

void InventoryManager::Subtract(std::string_view id, int amount) {
    ConvertOwnedToEarned(id);
    inventory.Spend(id, std::min((*this)[id], amount));
}

void InventoryManager::ConvertOwnedToEarned(std::string_view id) {
    if (!inventory.GetOwned(id))
        return;
    inventory.SetOwned(id, false);
    // The mark is one item on top of whatever was earned besides.
    inventory.Earn(id, 1);
}

void InventoryManager::ResetToValue(std::string_view id, int amount) {
    inventory.ResetInventory(id);
    if (amount == 1)
        inventory.SetOwned(id, true);
    else if (amount > 1)
        inventory.SetEarned(id, amount);
}

void InventoryManager::OverrideCurrentValue(std::string_view id, int amount) {
    ConvertOwnedToEarned(id);
    inventory.SetEarned(id, amount);
    inventory.SetSpent(id, transactions.GetInventory(id));
}

}  // namespace Zarel::Saving
