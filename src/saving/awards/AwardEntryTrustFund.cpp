/*
 * Tracks a fund that pays out in daily slices: its total, its slice, what has been withdrawn and
 * the day of the last payout. Withdraw only advances this state and credits no currency, so a
 * caller has to read Withdrawable first to learn what the payout is worth.
 */
#include "saving/awards/AwardEntryTrustFund.h"

#include "base/Errors.h"
#include "saving/economy/Amounts.h"
#include "saving/economy/CurrencyConfiguration.h"
#include "saving/serializer/Saved.h"

#include <algorithm>

namespace Zarel::Saving {

void AwardEntryTrustFund::Describe(Base::TypeBuilder<AwardEntryTrustFund>& type) {
    Saved<AwardEntry>(type)
        .Field("Currency", &AwardEntryTrustFund::Currency)
        .Field("AmountPerDay", &AwardEntryTrustFund::AmountPerDay)
        .Field("Withdrawn", &AwardEntryTrustFund::Withdrawn)
        .Field("LastDateWithdrawn", &AwardEntryTrustFund::LastDateWithdrawn);
}

AwardEntryTrustFund::AwardEntryTrustFund() : AwardEntry("Award.TrustFund.<Unset>", 1) {}

AwardEntryTrustFund::AwardEntryTrustFund(CurrencyType currency, int totalAmount, int amountPerDay, int withdrawn,
                                         Base::DateTime lastDateWithdrawn)
    : AwardEntry("Award.TrustFund." + std::string(NameOf(currency)) + "." + std::to_string(amountPerDay), totalAmount),
      Currency(currency), AmountPerDay(amountPerDay), Withdrawn(withdrawn), LastDateWithdrawn(lastDateWithdrawn) {
    if (amountPerDay <= 0)
        throw Base::ArgumentError("amountPerDay must be greater than 0");
}

// Subtracts in 64 bits, so that the difference cannot overflow before it is clamped.
int AwardEntryTrustFund::Remaining() const {
    return ClampAmount(std::int64_t{Amount} - Withdrawn);
}

// A full slice as long as the total covers it, otherwise the rest. For 100 in slices of 30 with 90
// withdrawn, 120 exceeds 100, so the result is 10.
int AwardEntryTrustFund::Withdrawable() const {
    return std::int64_t{Amount} >= std::int64_t{Withdrawn} + AmountPerDay ? AmountPerDay : Remaining();
}

Base::DateTime AwardEntryTrustFund::NextWithdrawalDate() const {
    return LastDateWithdrawn.Date() + Base::TimeSpan::FromDays(1);
}

bool AwardEntryTrustFund::Withdraw(Base::DateTime now) {
    // A refusal leaves the state untouched, so asking again on the same day or after the fund has
    // run out changes nothing.
    if (!IsDue(now) || Withdrawn >= Amount)
        return false;
    // The cap keeps the last, partial slice from passing the total, as Validate requires: 90 plus
    // 30 is stored as 100.
    Withdrawn = static_cast<int>(std::min<std::int64_t>(Amount, std::int64_t{Withdrawn} + AmountPerDay));
    // The day as it was given, marked as UTC so that saving does not move it into another day.
    LastDateWithdrawn = now.Date().WithKind(Base::DateTimeKind::Utc);
    return true;
}

AwardEntryPtr AwardEntryTrustFund::GetEntryForTransaction(ISaveGameBase* /*saveGame*/) {
    return std::make_shared<AwardEntryTrustFund>(Currency, Amount, AmountPerDay, Withdrawn, LastDateWithdrawn);
}

std::optional<std::string> AwardEntryTrustFund::GetDisplayString() const {
    std::string total = CurrencyTypeExtensions::ToString(Currency, static_cast<float>(Amount), true);
    // An entry read from outside may pay nothing a day, and then has no count of days to show.
    if (AmountPerDay <= 0)
        return total;
    return total + " over " + std::to_string(Amount / AmountPerDay) + " days";
}

void AwardEntryTrustFund::AddToDictionary(Base::Dictionary& dict) const {
    AppendToList(dict, "tf",
                 Base::Dictionary{{"typ", CurrencyTypeExtensions::GetConfiguration(Currency).Abbreviation},
                                  {"amt", Amount},
                                  {"pay", AmountPerDay}});
}

// The merged fund lasts longer but pays no faster: 100 and 50 at 10 a day become 150 at 10 a day,
// with nothing withdrawn yet.
AwardEntryPtr AwardEntryTrustFund::Combine(const AwardEntry& other) {
    const auto* same = dynamic_cast<const AwardEntryTrustFund*>(&other);
    if (!same || same->Currency != Currency || same->AmountPerDay != AmountPerDay)
        return nullptr;
    return std::make_shared<AwardEntryTrustFund>(Currency, AddAmounts(Amount, same->Amount), AmountPerDay);
}

// Deserialised fields do not pass through the constructor that checks the slice, so it is checked
// here too. The checks stop at the first that fails, with the base's own coming last.
bool AwardEntryTrustFund::Validate() {
    return Check(AmountPerDay > 0, "AmountPerDay") && Check(Withdrawn >= 0 && Withdrawn <= Amount, "Withdrawn") &&
           AwardEntry::Validate();
}

}  // namespace Zarel::Saving
