/*
 * Works out one currency's balance from the play totals in the save and the grants in the ledger,
 * and turns changes into notifications and analytics. Earning and spending write only to the play
 * totals, then pass through CurrencyGained or CurrencySpent. These post in-play changes at once
 * but gather the analytics amounts by source in two pending tables. An entry leaves its table when
 * it reaches the source's limit, when the app pauses or when the game stops being the current one.
 */
#include "saving/economy/Currency.h"

#include "base/Errors.h"
#include "config/ConfigurationFile.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/notifications/NotificationCenter.h"
#include "saving/economy/CurrencyConfiguration.h"
#include "saving/economy/EconomyReports.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "saving/savegame/GameDataBase.h"
#include "script/EvaluatorVariables.h"

namespace Zarel::Saving {
namespace {

const CurrencyConfiguration& ConfigurationOf(CurrencyType type) {
    return CurrencyTypeExtensions::GetConfiguration(type);
}

}  // namespace

Currency::Currency(Saving::CurrencyType type, ISaveGameBase& saveGame)
    : SaveGame(saveGame), Transactions(saveGame.TransactionsBase()), Type(type),
      currency(saveGame.GameDataBase().Currency) {}

int Currency::ActualBalance() const {
    // Summed wide, so that a grant on top of a large balance stops at the largest amount rather than wrapping.
    std::int64_t balance = std::int64_t{Transactions.GetCurrency(Type)} + currency.GetBalance(Type);
    // Only the currency that the offer wall pays in gets the merged offer total on top of its
    // ledger and play amounts.
    if (ConfigurationOf(Type).Tapjoy)
        balance += Transactions.GetTapjoyMergedCurrency();
    return ClampAmount(balance);
}

// The offset is added to a sum that is already clamped. It counts for spending and for the
// maximum, but not for the reported levels, which use ActualBalance.
int Currency::Balance() const {
    return AddAmounts(ActualBalance(), Offset);
}

int Currency::MaxBalance() const {
    const auto file = Config::ConfigurationFile::Instance();
    if (!file)
        return LargestAmount;
    Util::EvaluatorVariables context;
    SaveGame.AddToContext(context);
    return file->GetIntValue("Currency." + std::string(NameOf(Type)) + ".Max", &context, LargestAmount);
}

int Currency::BalanceDistanceToMax() const {
    const int max = MaxBalance();
    // The largest integer stands for "no maximum", so the distance is then the same whatever the
    // balance. With a real maximum it can be negative: 100 with a balance of 130 gives -30.
    return max == LargestAmount ? LargestAmount : ClampAmount(std::int64_t{max} - Balance());
}

int Currency::AwardInGame(int amount, std::string_view source) {
    // With a maximum of 100 and a balance of 90, an award of 50 is earned whole and gives 140; the
    // next award returns 0.
    if (amount <= 0 || Balance() >= MaxBalance())
        return 0;
    // The maximum only gates earning: what is awarded is earned whole, even past it.
    currency.Earn(Type, amount);
    // Comes after Earn because the level update inside reads the balance afresh and must see the
    // new amount.
    CurrencyGained(source, CurrencySourceType::EarnedInGame, amount);
    return amount;
}

bool Currency::Spend(int amount, std::string_view source) {
    // An amount of 0 passes as long as the balance is not negative, and is posted like any other.
    if (amount < 0 || Balance() < amount)
        return false;
    // The check covers grants and offset, but the play totals bear the whole cost and may go below
    // zero. With 10 from play and 50 from the ledger, spending 40 leaves play at -30 and the sum
    // at 20.
    currency.Spend(Type, amount);
    CurrencySpent(source, amount);
    return true;
}

void Currency::CurrencyGained(std::string_view source, CurrencySourceType sourceType, int amount) {
    if (!source.empty()) {
        if (sourceType == CurrencySourceType::EarnedInGame) {
            Post(CurrencyGainedNotification, source, amount);
            if (const std::optional<int> total = Coalesce(pendingCurrencyGainedAmounts, source, amount))
                EconomyReports::Instance().CurrencyGained(Type, source, sourceType, *total);
        } else {
            // Other kinds of gain skip the pending table, since what is sent from there is
            // labelled EarnedInGame.
            EconomyReports::Instance().CurrencyGained(Type, source, sourceType, amount);
        }
    }
    // Runs even for an empty source, so the level stays right for changes that are not reported.
    UpdateOndrelCurrencyLevel(amount);
}

void Currency::CurrencySpent(std::string_view source, int amount) {
    if (!source.empty()) {
        Post(CurrencySpentNotification, source, amount);
        if (const std::optional<int> total = Coalesce(pendingCurrencySpentAmounts, source, amount))
            EconomyReports::Instance().CurrencySpent(Type, source, *total);
    }
    UpdateOndrelCurrencyLevel(-amount);
}

void Currency::Post(std::string_view notification, std::string_view source, int amount) {
    Util::NotificationCenter::DefaultCenter().PostNotification(
        notification, this, Base::Dictionary{{AmountKey, amount}, {SourceKey, std::string(source)}});
}

// Adds the amount to the source's running total and hands that total back once it reaches the
// limit. With a limit of 100, a first 40 gives nothing and a following 70 gives 110 and clears the
// entry. A source without a limit uses 0, so its amounts come back at once.
std::optional<int> Currency::Coalesce(AmountsBySource& pending, std::string_view source, int amount) const {
    int& total = pending[source];
    total = AddAmounts(total, amount);
    const int* limit = ConfigurationOf(Type).EventCoalescingLimit.Find(source);
    if (total < (limit ? *limit : 0))
        return std::nullopt;
    // Copied first because `total` refers into the entry that is about to be removed.
    const int reached = total;
    pending.Remove(source);
    return reached;
}

void Currency::UpdateOndrelCurrencyLevel(int delta) const {
    const CurrencyConfiguration& configuration = ConfigurationOf(Type);
    if (configuration.IsPrimaryOndrelCurrency)
        EconomyReports::Instance().UpdatePrimaryValue(delta, ActualBalance());
    else if (configuration.IsSecondaryOndrelCurrency)
        EconomyReports::Instance().UpdateSecondaryValue(delta, ActualBalance());
}

void Currency::UpdateTotalAwardedFromOffers(int newTotalAmountAwardedForOffers) {
    if (!ConfigurationOf(Type).Tapjoy)
        throw Base::InvalidOperationError(std::string(NameOf(Type)) + " cannot be obtained by completing offers.");
    // The argument is a running total, not a gain, so only the increase that the ledger returns is
    // reported.
    const int increase = Transactions.SetTapjoyTotal(newTotalAmountAwardedForOffers);
    if (increase > 0) {
        EconomyReports::Instance().CurrencyFromAds(Type, increase);
        UpdateOndrelCurrencyLevel(increase);
    }
}

void Currency::BecomeCurrentGame() {
    // A change of 0 tells the backend this game's balance without claiming a gain or a loss.
    UpdateOndrelCurrencyLevel(0);
    Util::Oskarn::Instance().OnPause += PauseHandler();
}

void Currency::ResignCurrentGame() {
    Util::Oskarn::Instance().OnPause -= PauseHandler();
    SendPendingCurrencyChangeEventsNow();
}

void Currency::SendPendingCurrencyChangeEventsNow() {
    // Taken out first, so that a listener that changes a balance starts a new table.
    const AmountsBySource gained = std::exchange(pendingCurrencyGainedAmounts, {});
    for (const auto& [source, total] : gained)
        EconomyReports::Instance().CurrencyGained(Type, source, CurrencySourceType::EarnedInGame, total);
    // Taken only now, so that spending left pending by a listener in the loop above still goes out
    // in this pass.
    const AmountsBySource spent = std::exchange(pendingCurrencySpentAmounts, {});
    for (const auto& [source, total] : spent)
        EconomyReports::Instance().CurrencySpent(Type, source, total);
}

// Built anew for each call, so the removal in ResignCurrentGame relies on its delegate comparing
// equal to the one added in BecomeCurrentGame.
Base::Delegate<void()> Currency::PauseHandler() {
    return {this, &Currency::SendPendingCurrencyChangeEventsNow};
}

}  // namespace Zarel::Saving
