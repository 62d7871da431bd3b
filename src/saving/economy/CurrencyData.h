/*
 * Keeps two lifetime totals for each currency and derives the balance as their difference. Earn
 * and Spend load both totals, let Totals work out the new pair and give it to Store, which writes
 * only what changed. A total without an entry counts as 0.
 */
#pragma once

#include "base/OrderedMap.h"
#include "saving/economy/Amounts.h"
#include "saving/economy/CurrencyType.h"
#include "saving/serializer/ReflectionSerializable.h"

namespace Zarel::Saving {

/// The currency that was earned and spent in play.
class CurrencyData : public ReflectionSerializable {
public:
    static void Describe(Base::TypeBuilder<CurrencyData>& type);

    /// Each currency's starting amount counts as earned.
    CurrencyData();

    Base::OrderedMap<CurrencyType, int> Earned;
    Base::OrderedMap<CurrencyType, int> Spent;

    int GetEarned(CurrencyType type) const;
    int GetSpent(CurrencyType type) const;
    int GetBalance(CurrencyType type) const { return ClampAmount(TotalsOf(type).Balance()); }
    void SetEarned(CurrencyType type, int amount) { Earned.Set(type, amount); }
    void SetSpent(CurrencyType type, int amount) { Spent.Set(type, amount); }

    /// Neither checks the balance.
    void Earn(CurrencyType type, int amount) { Store(type, TotalsOf(type).Earning(amount)); }
    // Can leave the balance negative: with 10 earned and nothing spent, spending 30 gives -20.
    // Currency::Spend checks beforehand.
    void Spend(CurrencyType type, int amount) { Store(type, TotalsOf(type).Spending(amount)); }

private:
    Totals TotalsOf(CurrencyType type) const { return {GetEarned(type), GetSpent(type)}; }
    void Store(CurrencyType type, Totals totals);
};

}  // namespace Zarel::Saving
