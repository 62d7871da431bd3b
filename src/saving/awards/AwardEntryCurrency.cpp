/*
 * Grants an amount of one currency and gives the award its text, its dictionary form and its
 * display order. The currency type selects both the balance that is credited and the configuration
 * that supplies abbreviation and sort order. Entries of one type merge into a new entry, which
 * leaves both sources unchanged.
 */
#include "saving/awards/AwardEntryCurrency.h"

#include "base/Errors.h"
#include "saving/economy/CurrencyConfiguration.h"
#include "saving/economy/CurrencyManager.h"
#include "saving/game/ISaveGameBase.h"
#include "saving/serializer/Saved.h"

namespace Zarel::Saving {

void AwardEntryCurrency::Describe(Base::TypeBuilder<AwardEntryCurrency>& type) {
    Saved<AwardEntry>(type).Field("Type", &AwardEntryCurrency::Type);
}

AwardEntryCurrency::AwardEntryCurrency() : AwardEntry("Award.Currency.<Unset>", 1) {}

// The base is initialised before the body can reject the type, so the name takes an empty suffix
// for an undefined number, and the throw follows.
AwardEntryCurrency::AwardEntryCurrency(CurrencyType type, int amount)
    : AwardEntry("Award.Currency." + std::string(IsDefined(type) ? NameOf(type) : ""), amount), Type(type) {
    if (!IsDefined(type))
        throw Base::ArgumentError("Invalid award type " + std::to_string(static_cast<int>(type)));
}

void AwardEntryCurrency::Apply(ISaveGameBase& saveGame, std::string_view source) const {
    saveGame.Currency().GetCurrency(Type).AwardInGame(Amount, source);
}

std::optional<std::string> AwardEntryCurrency::GetDisplayString() const {
    return CurrencyTypeExtensions::ToString(Type, static_cast<float>(Amount), false);
}

void AwardEntryCurrency::AddToDictionary(Base::Dictionary& dict) const {
    dict.Set(CurrencyTypeExtensions::GetConfiguration(Type).Abbreviation, Amount);
}

AwardEntryPtr AwardEntryCurrency::Combine(const AwardEntry& other) {
    const auto* same = dynamic_cast<const AwardEntryCurrency*>(&other);
    if (!same || same->Type != Type)
        return nullptr;
    return std::make_shared<AwardEntryCurrency>(Type, AddAmounts(Amount, same->Amount));
}

// Any room at all makes the award valid, whatever its amount: with 95 of 100 held, an award of 10
// still passes.
AwardEntry::Validity AwardEntryCurrency::GetValidity(const ISaveGameBase& saveGame) const {
    const Currency& currency = saveGame.Currency().GetCurrency(Type);
    return currency.Balance() < currency.MaxBalance() ? Validity::Valid : Validity::AlwaysInvalid;
}

int AwardEntryCurrency::DisplayOrder() const {
    return CurrencyTypeExtensions::GetConfiguration(Type).SortOrder + 100;
}

}  // namespace Zarel::Saving
