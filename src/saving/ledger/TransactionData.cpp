/*
 * Holds the contents of one grant and works out what it is worth at the moment. Plain currency and
 * items count with their amounts, a trust fund only with what it has paid, so the worth of a
 * transaction grows with each withdrawal. The game lives in the contents, where adding an entry
 * needs it and where withdrawals look for the currency to report to.
 */
#include "saving/ledger/TransactionData.h"

#include "base/text/Format.h"
#include "foundation/plist/PropertyList.h"
#include "saving/economy/Amounts.h"
#include "saving/economy/CurrencyManager.h"
#include "saving/serializer/Saved.h"

#include <algorithm>

namespace Zarel::Saving {

void TransactionData::TransactionAwardData::Describe(Base::TypeBuilder<TransactionAwardData>& type) {
    Saved<AwardData>(type);
}

void TransactionData::TransactionAwardData::Add(AwardEntryPtr entry) {
    // What is stored is the entry that `GetEntryForTransaction` returns, which need not be the one
    // passed in.
    AwardData::Add(entry ? entry->GetEntryForTransaction(SaveGame.Get()) : nullptr);
}

void TransactionData::Describe(Base::TypeBuilder<TransactionData>& type) {
    Saved(type)
        .Field("Identifier", &TransactionData::Identifier)
        .Field("Source", &TransactionData::Source)
        .Mark(Optional())
        .Field("contents", &TransactionData::contents)
        .Field("TransactionDate", &TransactionData::TransactionDate);
}

TransactionData::TransactionData(Base::Ref<ISaveGameBase> saveGame, std::string identifier,
                                 Base::DateTime transactionDate)
    : Identifier(std::move(identifier)), TransactionDate(Util::PropertyList::NearestPListDateTime(transactionDate)) {
    contents.SaveGame = std::move(saveGame);
}

// The game is set before the entries go in, because `Add` hands it to each. The new bundle is
// built apart and moved in at the end, so `awards` may be this transaction's own contents.
void TransactionData::SetContents(const AwardData& awards) {
    TransactionAwardData copy;
    copy.SaveGame = contents.SaveGame;
    copy.Entries.reserve(awards.Entries.size());
    for (const AwardEntryPtr& entry : awards)
        copy.Add(entry);
    contents = std::move(copy);
}

std::shared_ptr<TransactionData> TransactionData::CopyFor(Base::Ref<ISaveGameBase> saveGame) const {
    auto copy = std::make_shared<TransactionData>(std::move(saveGame), Identifier, TransactionDate);
    copy->Source = Source;
    // Goes through `Add` for each entry, with the new game already in place from the constructor.
    copy->SetContents(contents);
    return copy;
}

// With 100 in plain currency and a fund of 700 that has paid 200, the result is 300; the 500 still
// to come is left to `GetRemainingTrustFundCurrency`.
int TransactionData::GetCurrency(CurrencyType type) const {
    const AwardEntryCurrency* currency = contents.GetCurrency(type);
    std::int64_t amount = currency ? currency->Amount : 0;
    for (const AwardEntryTrustFund* fund : TrustFunds(type))
        amount += fund->Withdrawn;
    return ClampAmount(amount);
}

int TransactionData::GetInventory(std::string_view itemID) const {
    const AwardEntryInventory* item = contents.GetInventory(itemID);
    return item ? item->Amount : 0;
}

Base::OrderedMap<std::string, int> TransactionData::GetInventoryEntries() const {
    Base::OrderedMap<std::string, int> entries;
    for (const AwardEntryInventory* item : contents.GetInventory())
        entries.Set(item->ItemID, item->Amount);
    return entries;
}

std::vector<std::string> TransactionData::GetExpirables() const {
    std::vector<std::string> ids;
    for (const AwardEntryExpirable* item : contents.OfKind<const AwardEntryExpirable>())
        ids.push_back(item->ExpirableItemID);
    return ids;
}

// The pointers do not own the funds, and stay valid only while the contents keep those entries.
// They allow changes even from a const transaction, which `WithdrawFromAll` uses to pay.
std::vector<AwardEntryTrustFund*> TransactionData::TrustFunds(std::optional<CurrencyType> type) const {
    std::vector<AwardEntryTrustFund*> funds = contents.OfKind<AwardEntryTrustFund>();
    if (type)
        std::erase_if(funds, [type](const AwardEntryTrustFund* fund) { return fund->Currency != *type; });
    return funds;
}

bool TransactionData::HasTrustFund(std::optional<CurrencyType> type) const {
    return !TrustFunds(type).empty();
}

std::vector<AwardEntryTrustFund*>
TransactionData::GetWithdrawableTrustFundEntries(Base::DateTime now, std::optional<CurrencyType> type) const {
    std::vector<AwardEntryTrustFund*> funds = TrustFunds(type);
    std::erase_if(funds, [now](const AwardEntryTrustFund* fund) { return !fund->IsDue(now); });
    return funds;
}

int TransactionData::GetWithdrawableCurrency(Base::DateTime now, std::optional<CurrencyType> type) const {
    std::int64_t amount = 0;
    // Funds that are due with nothing left may be in this list.
    for (const AwardEntryTrustFund* fund : GetWithdrawableTrustFundEntries(now, type))
        amount += fund->Withdrawable();
    return ClampAmount(amount);
}

int TransactionData::GetRemainingTrustFundCurrency(CurrencyType type) const {
    std::int64_t amount = 0;
    for (const AwardEntryTrustFund* fund : TrustFunds(type))
        amount += fund->Remaining();
    return ClampAmount(amount);
}

bool TransactionData::WithdrawFromAll(Base::DateTime now, const Base::Action& paid) {
    bool anyPaid = false;
    // The list is drawn up once, before the first payout, so each fund gets one attempt per call.
    for (AwardEntryTrustFund* fund : GetWithdrawableTrustFundEntries(now)) {
        // The report carries the difference: a fund that goes from 200 to 300 reports 100, and one
        // that pays nothing reports 0. Without a game the fund still pays, but nothing is
        // reported.
        const int before = fund->Withdrawn;
        if (fund->Withdraw(now)) {
            anyPaid = true;
            if (paid)
                paid();
        }
        // A fund that has paid everything still reports its nothing, as each visit on a new day does.
        if (ISaveGameBase* game = SaveGame().Get())
            game->Currency()
                .GetCurrency(fund->Currency)
                .CurrencyGained(Source.value_or("trust fund"), CurrencySourceType::Withdrawn, fund->Withdrawn - before);
    }
    return anyPaid;
}

bool TransactionData::operator==(const TransactionData& other) const {
    // `Source` takes no part, since the ledger clears it while the grant stays the same. A payout
    // changes the fund but not which entries are held, so it does not affect equality either.
    return Identifier == other.Identifier && TransactionDate == other.TransactionDate &&
           contents.Entries == other.contents.Entries;
}

std::string TransactionData::ToString() const {
    return Base::Format("[TransactionData: Identifier={0}, Source={1}, TransactionDate={2}, Contents={3}]", Identifier,
                        Source.value_or(""), TransactionDate.ToString(), contents.ToString());
}

}  // namespace Zarel::Saving
