#pragma once

#include "base/Delegate.h"
#include "base/OrderedMap.h"
#include "base/Ref.h"
#include "saving/economy/CurrencyType.h"

#include <optional>
#include <string>
#include <string_view>

namespace Zarel::Saving {

class CurrencyData;
class ISaveGameBase;
class MergedTransactionDataBase;

/// One live balance of a save game: what play earned and spent, plus what the ledger granted. A change with an empty
/// source is neither posted nor reported to analytics. Main thread only.
class Currency : public Base::Trackable {
public:
    using CurrencySourceType = Saving::CurrencySourceType;

    /// Posted for earnings in play and for spending, with the currency as the sender.
    static constexpr char CurrencyGainedNotification[] = "CurrencyGained";
    static constexpr char CurrencySpentNotification[] = "CurrencySpent";
    static constexpr char AmountKey[] = "amount";
    static constexpr char SourceKey[] = "source";

    Currency(Saving::CurrencyType type, ISaveGameBase& saveGame);
    Currency(const Currency&) = delete;
    Currency& operator=(const Currency&) = delete;

    ISaveGameBase& SaveGame;
    MergedTransactionDataBase& Transactions;
    const Saving::CurrencyType Type;
    int Offset = 0;  ///< Added to the balance, and not saved.

    Saving::CurrencyType CurrencyType() const { return Type; }

    /// Without the offset.
    int ActualBalance() const;
    int Balance() const;

    /// The configuration's "Currency.<type>.Max", or else the largest integer.
    int MaxBalance() const;
    bool MaxedOut() const { return Balance() >= MaxBalance(); }
    int BalanceDistanceToMax() const;

    /// Returns what was earned: nothing at or above the maximum, otherwise all of it, even if that passes the maximum.
    int AwardInGame(int amount, std::string_view source);

    /// False, and nothing changes, if the amount is negative or more than the balance.
    bool Spend(int amount, std::string_view source);

    /// These only report a change that has been made.
    void CurrencyGained(std::string_view source, CurrencySourceType sourceType, int amount);
    void CurrencySpent(std::string_view source, int amount);

    /// Takes what the offer wall has awarded on this device so far. Raises `InvalidOperationError` unless it pays in
    /// this currency.
    void UpdateTotalAwardedFromOffers(int newTotalAmountAwardedForOffers);

    void BecomeCurrentGame();
    void ResignCurrentGame();

    /// Reports to analytics what has not yet added up to its source's limit.
    void SendPendingCurrencyChangeEventsNow();

private:
    using AmountsBySource = Base::OrderedMap<std::string, int>;

    void Post(std::string_view notification, std::string_view source, int amount);
    std::optional<int> Coalesce(AmountsBySource& pending, std::string_view source, int amount) const;
    void UpdateOndrelCurrencyLevel(int delta) const;
    Base::Delegate<void()> PauseHandler();

    CurrencyData& currency;
    AmountsBySource pendingCurrencyGainedAmounts;
    AmountsBySource pendingCurrencySpentAmounts;
};

}  // namespace Zarel::Saving
