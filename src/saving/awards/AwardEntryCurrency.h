#pragma once

#include "saving/awards/AwardEntry.h"
#include "saving/economy/Amounts.h"
#include "saving/economy/CurrencyType.h"

namespace Zarel::Saving {

class AwardEntryCurrency : public AwardEntry {
public:
    static void Describe(Base::TypeBuilder<AwardEntryCurrency>& type);

    AwardEntryCurrency();
    /// Raises `ArgumentError` for a number that is no currency type.
    AwardEntryCurrency(CurrencyType type, int amount);

    CurrencyType Type = CurrencyType::Basic;

    void Apply(ISaveGameBase& saveGame, std::string_view source) const override;
    std::optional<std::string> GetDisplayString() const override;
    void AddToDictionary(Base::Dictionary& dict) const override;
    AwardEntryPtr Combine(const AwardEntry& other) override;
    /// Always invalid while the currency is at its maximum.
    Validity GetValidity(const ISaveGameBase& saveGame) const override;
    int DisplayOrder() const override;
};

}  // namespace Zarel::Saving
