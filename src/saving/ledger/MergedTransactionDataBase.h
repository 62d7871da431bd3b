#pragma once

#include "saving/ledger/TapjoyData.h"
#include "saving/ledger/TransactionData.h"

#include <map>
#include <variant>

namespace Zarel::Config {
class ExpirableItem;
}

namespace Zarel::Saving {

/// The ledger: all that a player was granted from outside play. Two copies merge by transaction identifier, so nothing
/// is lost or counted twice. Its sums are cached; do not change a transaction once it is in here. One thread at a time.
class MergedTransactionDataBase : public ReflectionSerializable {
public:
    using TapjoyData = Saving::TapjoyData;
    using TransactionList = std::vector<TransactionPtr>;
    using TapjoyRecords = Base::OrderedMap<std::string, TapjoyData>;

    static void Describe(Base::TypeBuilder<MergedTransactionDataBase>& type);

    /// Whose currencies report what the ledger grants. Empty, and nothing is reported, until `BecomeCurrentGame`.
    Base::Ref<ISaveGameBase> SaveGame;

    /// The claimed ones, in the order added.
    const TransactionList& Transactions() const { return transactions; }
    const TransactionList& GetUnclaimedTransactions() const { return unclaimedTransactions; }
    /// By device.
    const TapjoyRecords& TapjoyBalances() const { return tapjoyBalances; }
    int Count() const { return static_cast<int>(transactions.size()); }

    /// Sums over the claimed transactions.
    int GetCurrency(CurrencyType type) const;
    int GetInventory(std::string_view itemID) const;
    /// Each grant extends a running period from its end, or starts a new one. The earliest date if there is none.
    Base::DateTime GetExpirationDate(const Config::ExpirableItem& item) const;

    /// Claimed or waiting.
    bool TransactionExists(const std::string& id) const;
    /// Both drop a transaction whose identifier exists.
    void AddTransaction(TransactionPtr txData);
    void AddUnclaimedTransaction(TransactionPtr txData);
    /// Does nothing unless it is waiting.
    void ClaimTransaction(const TransactionData& tx);
    /// Removes the claimed and the waiting, and announces the expiry dates that change. The offer wall's records stay.
    void ClearTransactions(ISaveGameBase& saveGame);

    /// Pays the day's slice of every trust fund, and says whether any paid.
    bool WithdrawAll(Base::DateTime now);
    void WithdrawForTransaction(TransactionData& tx, Base::DateTime now);
    int CountTransactionsWithWithdrawableCurrency(Base::DateTime now, std::optional<CurrencyType> type = {}) const;
    TransactionList GetTransactionsWithWithdrawableCurrency(Base::DateTime now,
                                                            std::optional<CurrencyType> currency = {}) const;
    int GetWithdrawableCurrency(Base::DateTime now, CurrencyType type) const;
    int GetTotalRemainingTrustFundBalance(CurrencyType type) const;

    /// What the offer wall has credited, over all devices.
    int GetTapjoyMergedCurrency() const;
    /// Takes this device's total and returns what that newly credits. A device's first report only sets its baseline.
    int SetTapjoyTotal(int newTotalAmountAwardedForOffers);

    /// Takes in the other's claimed transactions and offer-wall records, without reporting them. Its waiting
    /// transactions are not taken.
    virtual void Merge(const MergedTransactionDataBase& currencyData);

    void BecomeCurrentGame(ISaveGameBase& saveGame);

    void Deserialize(IDeserializer& deserializer) override;
    std::string ToString() const;

protected:
    /// Called at the end of `AddTransaction`.
    virtual void TransactionAdded(TransactionData& /*txData*/) {}

private:
    /// A flat table rather than a node-based set, whose nodes lie scattered among the transactions: merging a large
    /// ledger looks up every identifier of the other, and each look-up into nodes missed the cache.
    using IdentifierSet = Base::OrderedMap<std::string, std::monostate>;

    /// What has been worked out from the transactions so far. Each entry is right or absent.
    struct Known {
        std::map<CurrencyType, int> Currencies;
        Base::OrderedMap<std::string, int> Items;
        Base::OrderedMap<std::string, Base::DateTime> ExpirationDates;
        std::optional<int> Tapjoy;  ///< Apart from the rest, which an item of any name could otherwise clash with.
        std::optional<IdentifierSet> ClaimedIdentifiers;
    };

    IdentifierSet& ClaimedIdentifiers() const;
    void AddToKnown(const TransactionData& tx);
    void ReportGain(CurrencyType type, std::string_view source, CurrencySourceType sourceType, int amount) const;
    bool Withdraw(TransactionData& tx, Base::DateTime now);

    TransactionList transactions;
    TransactionList unclaimedTransactions;
    TapjoyRecords tapjoyBalances;
    mutable Known known;
};

}  // namespace Zarel::Saving
