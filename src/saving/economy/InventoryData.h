#pragma once

#include "base/OrderedMap.h"
#include "saving/economy/Amounts.h"
#include "saving/serializer/ReflectionSerializable.h"

#include <set>

namespace Zarel::Saving {

/// The items that were earned and spent in play. One that is held exactly once, as unlocks are, has a mark in place of
/// a count.
class InventoryData : public ReflectionSerializable {
public:
    using Counts = Base::OrderedMap<std::string, int>;

    static void Describe(Base::TypeBuilder<InventoryData>& type);

    /// What the static configuration starts every game with. Of an item listed twice, the later count holds.
    static const Counts& DefaultItems();

    InventoryData();

    int GetEarned(std::string_view id) const;
    int GetSpent(std::string_view id) const;
    bool GetOwned(std::string_view id) const { return ownedSet.contains(id); }
    void SetEarned(std::string_view id, int amount) { inventoryEarned[id] = amount; }
    void SetSpent(std::string_view id, int amount) { inventorySpent[id] = amount; }
    void SetOwned(std::string_view id, bool own);
    void ResetInventory(std::string_view id);

    /// Neither checks the count.
    void Earn(std::string_view id, int amount) { Store(id, TotalsOf(id).Earning(amount)); }
    void Spend(std::string_view id, int amount) { Store(id, TotalsOf(id).Spending(amount)); }

    /// The default items alone are trivial.
    bool HasNontrivialData() const override;
    void Deserialize(IDeserializer& deserializer) override;
    std::string ToString() const;

private:
    Totals TotalsOf(std::string_view id) const { return {GetEarned(id), GetSpent(id)}; }
    void Store(std::string_view id, Totals totals);

    Counts inventoryEarned;
    Counts inventorySpent;
    std::vector<std::string> owned;  ///< In the order marked.
    std::set<std::string, std::less<>> ownedSet;
};

}  // namespace Zarel::Saving
