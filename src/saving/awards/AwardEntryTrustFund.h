#pragma once

#include "saving/awards/AwardEntry.h"
#include "saving/economy/CurrencyType.h"

namespace Zarel::Saving {

/// Currency that the ledger pays out a slice per calendar day; `Amount` is the total. A day is the date part of
/// whatever time it is given, in no zone.
class AwardEntryTrustFund : public AwardEntry {
public:
    static void Describe(Base::TypeBuilder<AwardEntryTrustFund>& type);

    AwardEntryTrustFund();
    /// Raises `ArgumentError` unless both amounts are positive.
    AwardEntryTrustFund(CurrencyType currency, int totalAmount, int amountPerDay, int withdrawn = 0,
                        Base::DateTime lastDateWithdrawn = Base::DateTime::MinValue());

    CurrencyType Currency = CurrencyType::Basic;
    int AmountPerDay = 0;
    int Withdrawn = 0;
    Base::DateTime LastDateWithdrawn;  ///< Marked as UTC, so that saving does not shift it.

    /// Whether the last payout was on an earlier day, be there money left or not.
    bool IsDue(Base::DateTime now) const { return LastDateWithdrawn.Date() < now.Date(); }
    int Remaining() const;

    /// The next slice, whenever that is due.
    int Withdrawable() const;
    Base::DateTime NextWithdrawalDate() const;

    /// Pays the slice if it is due, and says whether it did.
    bool Withdraw(Base::DateTime now);

    /// Does nothing: a fund pays only from within a transaction.
    void Apply(ISaveGameBase&, std::string_view) const override {}
    /// A copy, so that payouts never touch the bundle that the transaction was made from.
    AwardEntryPtr GetEntryForTransaction(ISaveGameBase* saveGame) override;
    /// The total "over N days"; the total alone for a fund that pays nothing a day.
    std::optional<std::string> GetDisplayString() const override;
    void AddToDictionary(Base::Dictionary& dict) const override;
    AwardEntryPtr Combine(const AwardEntry& other) override;
    bool Validate() override;
};

}  // namespace Zarel::Saving
