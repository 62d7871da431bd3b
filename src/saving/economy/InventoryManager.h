#pragma once

#include <string_view>

namespace Zarel::Saving {

class InventoryData;
class ISaveGameBase;
class MergedTransactionDataBase;

/// The live item counts of a save game: what the ledger granted and play earned, less what was spent. Main thread only.
class InventoryManager {
public:
    /// Gives formulas "@Inventory", "@InventorySpent" and "@InventoryEarned", which are 0 without a save game.
    static void Initialize();

    explicit InventoryManager(ISaveGameBase& saveGame);

    int operator[](std::string_view id) const;
    bool OwnAny(std::string_view id) const;

    void AwardInGame(std::string_view id, int amount);

    /// False if there is not enough. A negative amount gives items back.
    bool Spend(std::string_view id, int amount);

    /// Takes away at most what is there.
    void Subtract(std::string_view id, int amount);

    void ConvertOwnedToEarned(std::string_view id);

    /// Forgets what play did with the item. What the ledger granted still counts on top of the amount.
    void ResetToValue(std::string_view id, int amount);

    /// Makes the count exactly the amount, whatever the ledger granted.
    void OverrideCurrentValue(std::string_view id, int amount);

private:
    const MergedTransactionDataBase& transactions;
    InventoryData& inventory;
};

}  // namespace Zarel::Saving
