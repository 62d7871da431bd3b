/*
 * Adds up what the claimed transactions grant and keeps the results in `known`, so that asking
 * again costs only a look-up. A read fills in an absent result; adding a transaction adjusts or
 * drops the results it touches, while withdrawing, merging, clearing and loading drop what they
 * make stale. Waiting transactions enter no sum until a claim moves them over by way of
 * `AddTransaction`. Gains are reported to the currencies of the current game, after the sums have
 * been put right.
 */
#include "saving/ledger/MergedTransactionDataBase.h"

#include "config/ConfigurationFile.h"
#include "config/items/ExpirableItemDatabase.h"
#include "saving/economy/Amounts.h"
#include "saving/economy/CurrencyManager.h"
#include "saving/economy/EconomyReports.h"
#include "saving/game/Metadata.h"
#include "saving/serializer/Saved.h"

#include <algorithm>

namespace Zarel::Saving {
namespace {

std::string Lines(const MergedTransactionDataBase::TransactionList& list) {
    std::string text;
    for (const TransactionPtr& tx : list)
        text.append(text.empty() ? "" : "\n").append(tx->ToString());
    return text;
}

}  // namespace

void MergedTransactionDataBase::Describe(Base::TypeBuilder<MergedTransactionDataBase>& type) {
    // `SaveGame` and `known` are not among the fields: the first is set by `BecomeCurrentGame`,
    // the second is worked out again on demand.
    Saved(type)
        .Field("Transactions", &MergedTransactionDataBase::transactions)
        .Field("UnclaimedTransactions", &MergedTransactionDataBase::unclaimedTransactions)
        .Field("TapjoyBalances", &MergedTransactionDataBase::tapjoyBalances);
}

int MergedTransactionDataBase::GetCurrency(CurrencyType type) const {
    if (const auto found = known.Currencies.find(type); found != known.Currencies.end())
        return found->second;
    // Added up in 64 bits and narrowed once at the end: two grants of 2,000,000,000 exceed an int,
    // yet are still exact here.
    std::int64_t sum = 0;
    for (const TransactionPtr& tx : transactions)
        sum += tx->GetCurrency(type);
    return known.Currencies[type] = ClampAmount(sum);
}

int MergedTransactionDataBase::GetInventory(std::string_view itemID) const {
    if (const int* found = known.Items.Find(itemID))
        return *found;
    std::int64_t sum = 0;
    for (const TransactionPtr& tx : transactions)
        sum += tx->GetInventory(itemID);
    // An item that was not granted is remembered too, as 0, and `AddToKnown` raises that entry
    // when a grant arrives.
    return known.Items.Set(std::string(itemID), ClampAmount(sum));
}

int MergedTransactionDataBase::GetTapjoyMergedCurrency() const {
    if (!known.Tapjoy) {
        std::int64_t sum = 0;
        for (const auto& [device, record] : tapjoyBalances)
            sum += record.Earned;
        known.Tapjoy = ClampAmount(sum);
    }
    return *known.Tapjoy;
}

Base::DateTime MergedTransactionDataBase::GetExpirationDate(const Config::ExpirableItem& item) const {
    if (const Base::DateTime* found = known.ExpirationDates.Find(item.ID))
        return *found;
    std::vector<Base::DateTime> grants;
    for (const TransactionPtr& tx : transactions)
        if (tx->HasExpirable(item.ID))
            grants.push_back(tx->TransactionDate.ToUniversalTime());
    // The list is in the order of adding, and a merge appends older grants after newer ones. Taken
    // unsorted, an old grant would wrongly extend a later period.
    std::ranges::stable_sort(grants);
    // Each grant extends a period that still runs from its end, and starts a new one after a lapse.
    Base::DateTime expiry = Base::DateTime::MinValue();
    // For an item that lasts 7 days, grants on days 1, 5 and 20 give 8, then 15 (5 falls within
    // the running period), then 27 (20 comes after the lapse).
    for (const Base::DateTime granted : grants)
        expiry = item.CalculateExpirationDate(granted < expiry ? expiry : granted);
    return known.ExpirationDates.Set(item.ID, expiry);
}

// Built from the list at the first call, and from then on `AddTransaction` and `Merge` must enter
// what they append. The reference points into `known`, so it must not be used after `known` is
// reset.
MergedTransactionDataBase::IdentifierSet& MergedTransactionDataBase::ClaimedIdentifiers() const {
    if (!known.ClaimedIdentifiers) {
        known.ClaimedIdentifiers.emplace().Reserve(transactions.size());
        for (const TransactionPtr& tx : transactions)
            known.ClaimedIdentifiers->TryAdd(tx->Identifier, {});
    }
    return *known.ClaimedIdentifiers;
}

bool MergedTransactionDataBase::TransactionExists(const std::string& id) const {
    // The claimed are looked up in the table; the waiting have none and are searched one by one.
    return ClaimedIdentifiers().Contains(id) ||
           std::ranges::any_of(unclaimedTransactions, [&id](const TransactionPtr& tx) { return tx->Identifier == id; });
}

// The order matters. The sums are adjusted before the gains are reported, so a currency that asks
// for its balance in response gets the new one. The source is cleared only after the reports that
// need it, and derived classes are told last, when the ledger is complete.
void MergedTransactionDataBase::AddTransaction(TransactionPtr txData) {
    if (!txData || TransactionExists(txData->Identifier))
        return;
    // A game that is already set is kept.
    if (!txData->SaveGame())
        txData->SetSaveGame(SaveGame);
    transactions.push_back(txData);
    ClaimedIdentifiers().TryAdd(txData->Identifier, {});
    AddToKnown(*txData);
    if (txData->Source && !txData->Source->empty())
        for (const CurrencyType type : CurrencyTypes)
            ReportGain(type, *txData->Source, CurrencySourceType::Purchased, txData->GetCurrency(type));
    // Only a transaction that still has trust-fund money to pay keeps the name it reports that under.
    if (txData->Source && txData->GetWithdrawableCurrency(Base::DateTime::MaxValue()) == 0)
        txData->Source.reset();
    TransactionAdded(*txData);
}

// Adjusts only results that are present. With 100 remembered, a grant of 50 makes it 150; an
// absent sum stays absent, because the next read adds up the list, which already holds this
// transaction. Creating it here with 50 would lose all earlier grants.
void MergedTransactionDataBase::AddToKnown(const TransactionData& tx) {
    for (const auto& [id, amount] : tx.GetInventoryEntries())
        if (int* sum = known.Items.Find(id))
            *sum = AddAmounts(*sum, amount);
    // Dropped rather than extended, as the new grant may be dated before others and the whole
    // chain must then be worked out again.
    for (const std::string& id : tx.GetExpirables())
        known.ExpirationDates.Remove(id);
    for (const CurrencyType type : CurrencyTypes)
        if (const int amount = tx.GetCurrency(type); amount > 0)
            if (const auto found = known.Currencies.find(type); found != known.Currencies.end())
                found->second = AddAmounts(found->second, amount);
}

void MergedTransactionDataBase::ReportGain(CurrencyType type, std::string_view source, CurrencySourceType sourceType,
                                           int amount) const {
    if (ISaveGameBase* game = SaveGame.Get())
        game->Currency().GetCurrency(type).CurrencyGained(source, sourceType, amount);
}

void MergedTransactionDataBase::AddUnclaimedTransaction(TransactionPtr txData) {
    if (!txData || TransactionExists(txData->Identifier))
        return;
    if (!txData->SaveGame())
        txData->SetSaveGame(SaveGame);
    // `known` needs no change, since nothing in it is derived from waiting transactions.
    unclaimedTransactions.push_back(std::move(txData));
}

void MergedTransactionDataBase::ClaimTransaction(const TransactionData& tx) {
    // Compared with `==`, so the same identifier with another date is not enough.
    const auto waiting =
        std::ranges::find_if(unclaimedTransactions, [&tx](const TransactionPtr& each) { return *each == tx; });
    if (waiting == unclaimedTransactions.end())
        return;
    // Keeps the transaction alive past the erasure; `tx` may be this very object.
    const TransactionPtr claimed = *waiting;
    // It must leave the waiting list first, or `AddTransaction` would find its identifier there
    // and drop it.
    unclaimedTransactions.erase(waiting);
    // Its source is reported here, as a claim, rather than again as a purchase.
    const std::string source = claimed->Source.value_or("promo code");
    // Later payouts of its trust funds are therefore reported under "trust fund".
    claimed->Source.reset();
    std::map<CurrencyType, int> before;
    for (const CurrencyType type : CurrencyTypes)
        before[type] = GetCurrency(type);
    AddTransaction(claimed);
    // The gain is the growth of the ledger's sum: from 100 to 150 reports 50. A type that did not
    // grow is not reported.
    for (const CurrencyType type : CurrencyTypes)
        if (const int growth = GetCurrency(type) - before[type]; growth > 0)
            ReportGain(type, source, CurrencySourceType::EarnedFromPromoCode, growth);
    EconomyReports::Instance().PromoCodeRedeemed(claimed->Identifier, source);
}

void MergedTransactionDataBase::ClearTransactions(ISaveGameBase& saveGame) {
    known = {};
    unclaimedTransactions.clear();
    // The ledger is emptied before the items are updated, so that an expiry date asked for
    // meanwhile no longer counts these grants. `removed` keeps them alive for the loop below.
    const TransactionList removed = std::exchange(transactions, {});
    const auto file = Config::ConfigurationFile::Instance();
    // Without a configuration the ledger is still cleared; only the items' updates are left out.
    if (!file || !file->Expirables)
        return;
    for (const TransactionPtr& tx : removed)
        for (const std::string& id : tx->GetExpirables())
            if (const auto item = file->Expirables->Get(id))
                item->UpdateExpirationDate(saveGame);
}

// A payout raises what a trust fund counts for in `GetCurrency`, but changes no item or expiry
// date, so only the currency sums go. They go after each fund's payout, because the report of one
// may fill them in again before the next pays.
bool MergedTransactionDataBase::Withdraw(TransactionData& tx, Base::DateTime now) {
    // The sums go before the payout is reported, so that the currency hands on the new balance.
    return tx.WithdrawFromAll(now, [this] { known.Currencies.clear(); });
}

bool MergedTransactionDataBase::WithdrawAll(Base::DateTime now) {
    bool anyPaid = false;
    // Walks a copy, since a payout is reported to the game and a transaction added in response
    // would invalidate iterators into the list. `Withdraw` stands first in the condition so that
    // an earlier success does not skip the later ones.
    for (const TransactionPtr& tx : TransactionList(transactions))
        anyPaid = Withdraw(*tx, now) || anyPaid;
    return anyPaid;
}

void MergedTransactionDataBase::WithdrawForTransaction(TransactionData& tx, Base::DateTime now) {
    Withdraw(tx, now);
}

int MergedTransactionDataBase::CountTransactionsWithWithdrawableCurrency(Base::DateTime now,
                                                                         std::optional<CurrencyType> type) const {
    // The amount decides, not the fund's being due: a fund that is due but has nothing left does
    // not count.
    return static_cast<int>(std::ranges::count_if(
        transactions, [&](const TransactionPtr& tx) { return tx->GetWithdrawableCurrency(now, type) > 0; }));
}

MergedTransactionDataBase::TransactionList
MergedTransactionDataBase::GetTransactionsWithWithdrawableCurrency(Base::DateTime now,
                                                                   std::optional<CurrencyType> currency) const {
    TransactionList due;
    std::ranges::copy_if(transactions, std::back_inserter(due),
                         [&](const TransactionPtr& tx) { return tx->GetWithdrawableCurrency(now, currency) > 0; });
    // These are the ledger's own transactions, not copies, so they can be handed to
    // `WithdrawForTransaction`.
    return due;
}

int MergedTransactionDataBase::GetWithdrawableCurrency(Base::DateTime now, CurrencyType type) const {
    // Not remembered, because the result depends on `now`.
    std::int64_t sum = 0;
    for (const TransactionPtr& tx : transactions)
        sum += tx->GetWithdrawableCurrency(now, type);
    return ClampAmount(sum);
}

int MergedTransactionDataBase::GetTotalRemainingTrustFundBalance(CurrencyType type) const {
    std::int64_t sum = 0;
    for (const TransactionPtr& tx : transactions)
        sum += tx->GetRemainingTrustFundCurrency(type);
    return ClampAmount(sum);
}

// If the first report is 500, the baseline becomes 500 and 0 is returned. A later 650 credits 150
// and moves the baseline to 650; a following 600 is below that and changes nothing.
int MergedTransactionDataBase::SetTapjoyTotal(int newTotalAmountAwardedForOffers) {
    const std::string& device = Metadata::DeviceIDAtLaunch();
    // This local hides the member of the same name, which is why the reset below goes through
    // `this`.
    const TapjoyData* known = tapjoyBalances.Find(device);
    // A device's first report is its baseline, and credits nothing.
    TapjoyData record;
    if (known)
        record = *known;
    else
        record.ZeroValue = newTotalAmountAwardedForOffers;
    int increase = 0;
    if (record.ZeroValue < newTotalAmountAwardedForOffers) {
        // Subtracted in 64 bits, since a negative baseline could take the difference past an int.
        increase = ClampAmount(std::int64_t{newTotalAmountAwardedForOffers} - record.ZeroValue);
        record.Earned = AddAmounts(record.Earned, increase);
        record.ZeroValue = newTotalAmountAwardedForOffers;
    }
    tapjoyBalances.Set(device, record);
    this->known.Tapjoy.reset();
    return increase;
}

void MergedTransactionDataBase::Merge(const MergedTransactionDataBase& currencyData) {
    // A reference into `known`, which therefore must not be reset until the loop is done. `TryAdd`
    // both tests and enters an identifier, so one that is already claimed here is passed over.
    IdentifierSet& ids = ClaimedIdentifiers();
    for (const TransactionPtr& tx : currencyData.transactions)
        if (ids.TryAdd(tx->Identifier, {}))
            transactions.push_back(tx->CopyFor(SaveGame));
    for (const auto& [device, theirs] : currencyData.tapjoyBalances) {
        // Both sides hold totals for the same device, so the larger is taken, not the sum: 300
        // earned here and 450 there make 450, not 750.
        if (TapjoyData* mine = tapjoyBalances.Find(device)) {
            mine->Earned = std::max(mine->Earned, theirs.Earned);
            mine->ZeroValue = std::max(mine->ZeroValue, theirs.ZeroValue);
        } else {
            tapjoyBalances.Set(device, theirs);
        }
    }
    // The sums are stale now; the identifiers, just brought up to date, are kept.
    std::optional<IdentifierSet> claimed = std::move(known.ClaimedIdentifiers);
    known = {.ClaimedIdentifiers = std::move(claimed)};
}

void MergedTransactionDataBase::BecomeCurrentGame(ISaveGameBase& saveGame) {
    SaveGame = saveGame;
    for (const TransactionPtr& tx : transactions)
        tx->SetSaveGame(SaveGame);
    // `AddTransaction` keeps a game that is already set, so a later claim would not replace an
    // outdated one.
    for (const TransactionPtr& tx : unclaimedTransactions)
        tx->SetSaveGame(SaveGame);
}

void MergedTransactionDataBase::Deserialize(IDeserializer& deserializer) {
    ReflectionSerializable::Deserialize(deserializer);
    // Comes last, as whatever was remembered belongs to the contents just replaced.
    known = {};
}

std::string MergedTransactionDataBase::ToString() const {
    std::string balances;
    for (const auto& [device, record] : tapjoyBalances)
        balances.append(balances.empty() ? "" : ", ").append(device).append("=").append(record.ToString());
    return "[MergedTransactionData: Transactions=\n" + Lines(transactions) + "\n, TapjoyBalances={" + balances +
           "}, UnclaimedTransactions=\n" + Lines(unclaimedTransactions) + "\n]";
}

}  // namespace Zarel::Saving
