#pragma once

#include "saving/awards/AwardEntryCurrency.h"
#include "saving/awards/AwardEntryExpirable.h"
#include "saving/awards/AwardEntryInventory.h"
#include "saving/awards/AwardEntryRealItem.h"
#include "saving/awards/AwardEntryTrustFund.h"

#include <span>
#include <vector>

namespace Zarel::Saving {

/// A bundle of rewards that are granted together. Main thread only. An entry of a loaded bundle is null where the
/// record held one of no known kind: the bundle is then invalid, and the other operations pass over that entry.
///
///     AwardData().AddCurrency(CurrencyType::Basic, 100).AddInventory("hint", 3).ApplyAwards(game, "daily");
class AwardData : public ReflectionSerializable {
public:
    static void Describe(Base::TypeBuilder<AwardData>& type);

    std::vector<AwardEntryPtr> Entries;

    int Count() const { return static_cast<int>(Entries.size()); }
    /// Raises `RangeError` beyond the ends, and `NullError` for an entry of no known kind.
    AwardEntry& operator[](int index) const;
    auto begin() const { return Entries.begin(); }
    auto end() const { return Entries.end(); }

    /// Combines the entry with one of the same key, in its place; if the two do not combine, the first stays. Null and
    /// amounts below 1 are ignored.
    virtual void Add(AwardEntryPtr entry);
    /// Appends the entries as they are.
    AwardData& AddRange(std::span<const AwardEntryPtr> entries);
    void Clear() { Entries.clear(); }

    /// Both go by the key.
    bool Contains(const AwardEntry& entry) const;
    bool Remove(const AwardEntry& entry);

    /// These add nothing for an amount below 1, or for a prize without an id or a name.
    AwardData& AddCurrency(CurrencyType type, int amount);
    AwardData& AddInventory(std::string itemID, int amount);
    AwardData& AddExpirable(std::string itemID);
    AwardData& AddRealItem(std::string id, std::string name, std::string verificationCode);
    /// Raises `ArgumentError` unless both amounts are positive.
    AwardData& AddTrustFund(CurrencyType currency, int amount, int paidPerDay);

    /// The first entry that fits, or null.
    const AwardEntryCurrency* GetCurrency(CurrencyType type) const;
    const AwardEntryTrustFund* GetTrustFund(CurrencyType type) const;
    const AwardEntryInventory* GetInventory(std::string_view id) const;
    const AwardEntryExpirable* GetExpirable(std::string_view id) const;
    const AwardEntryRealItem* GetRealItem() const;

    /// The entries of one kind, in order.
    template <class Kind>
    std::vector<Kind*> OfKind() const {
        std::vector<Kind*> found;
        for (const AwardEntryPtr& entry : Entries)
            if (auto* ofKind = dynamic_cast<Kind*>(entry.get()))
                found.push_back(ofKind);
        return found;
    }
    std::vector<const AwardEntryInventory*> GetInventory() const { return OfKind<const AwardEntryInventory>(); }

    bool IsValid(const ISaveGameBase& saveGame) const;
    /// False, and nothing is applied, unless the bundle is valid.
    bool ApplyAwards(ISaveGameBase& saveGame, std::string_view source) const;

    std::vector<std::string> GetOrderedDisplayableEntries() const;
    /// "X", "X and Y" or "X, Y, and Z". With nothing to show, "Nothing" or the empty text.
    std::string GetDisplayString(bool includeNothing) const;
    std::string GetList(std::string_view separator, bool includeNothing) const;

    void AddToContext(Util::EvaluatorVariables& context) const;
    Base::Dictionary ToDictionary() const;
    /// The dictionary as JSON.
    std::string ToString() const;
};

}  // namespace Zarel::Saving
