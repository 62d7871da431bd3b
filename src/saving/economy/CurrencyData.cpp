#include "saving/economy/CurrencyData.h"

#include "saving/economy/CurrencyConfiguration.h"
#include "saving/serializer/Saved.h"

namespace Zarel::Saving {

void CurrencyData::Describe(Base::TypeBuilder<CurrencyData>& type) {
    // The starting amounts alone are no progress worth keeping.
    Saved(type).Field("Earned", &CurrencyData::Earned).Mark(IgnoreNonTrivialValue());
    type.Field("Spent", &CurrencyData::Spent);
}

CurrencyData::CurrencyData() {
    for (const CurrencyType type : CurrencyTypes)
        Earned.Set(type, CurrencyTypeExtensions::GetConfiguration(type).InitialValue);
}

int CurrencyData::GetEarned(CurrencyType type) const {
    const int* earned = Earned.Find(type);
    return earned ? *earned : 0;
}

int CurrencyData::GetSpent(CurrencyType type) const {
    const int* spent = Spent.Find(type);
    return spent ? *spent : 0;
}

void CurrencyData::Store(CurrencyType type, Totals totals) {
    // A total that stays as it was gets no entry, so that earning alone writes no spending.
    if (totals.Earned != GetEarned(type))
        Earned.Set(type, totals.Earned);
    if (totals.Spent != GetSpent(type))
        Spent.Set(type, totals.Spent);
}

}  // namespace Zarel::Saving
