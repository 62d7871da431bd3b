#pragma once

#include "base/Delegate.h"
#include "base/Ref.h"
#include "saving/awards/AwardData.h"
#include "saving/game/ISaveGameBase.h"

namespace Zarel::Saving {

/// The record of one bundle that a player was granted from outside play. Where a currency type is optional, none
/// stands for all.
class TransactionData : public ReflectionSerializable {
public:
    /// A bundle that keeps its own copy of every trust fund that is added.
    class TransactionAwardData : public AwardData {
    public:
        static void Describe(Base::TypeBuilder<TransactionAwardData>& type);

        Base::Ref<ISaveGameBase> SaveGame;

        void Add(AwardEntryPtr entry) override;
    };

    static void Describe(Base::TypeBuilder<TransactionData>& type);

    TransactionData() = default;
    TransactionData(Base::Ref<ISaveGameBase> saveGame, std::string identifier, Base::DateTime transactionDate);

    std::string Identifier;             ///< The same on every device, and unique in a ledger.
    std::optional<std::string> Source;  ///< What its currency is reported under, for as long as it has any to pay.
    Base::DateTime TransactionDate;

    const Base::Ref<ISaveGameBase>& SaveGame() const { return contents.SaveGame; }
    void SetSaveGame(Base::Ref<ISaveGameBase> saveGame) { contents.SaveGame = std::move(saveGame); }

    AwardData& Contents() { return contents; }
    const AwardData& Contents() const { return contents; }
    void SetContents(const AwardData& awards);

    /// The same grant for another game, with trust funds of its own.
    std::shared_ptr<TransactionData> CopyFor(Base::Ref<ISaveGameBase> saveGame) const;

    /// A trust fund counts with what it has paid so far.
    int GetCurrency(CurrencyType type) const;
    int GetInventory(std::string_view itemID) const;
    Base::OrderedMap<std::string, int> GetInventoryEntries() const;
    std::vector<std::string> GetExpirables() const;
    bool HasExpirable(std::string_view itemID) const { return contents.GetExpirable(itemID) != nullptr; }

    bool HasTrustFund(std::optional<CurrencyType> type = {}) const;
    /// The funds that have not paid on that day, including those with nothing left.
    std::vector<AwardEntryTrustFund*> GetWithdrawableTrustFundEntries(Base::DateTime now,
                                                                      std::optional<CurrencyType> type = {}) const;
    int GetWithdrawableCurrency(Base::DateTime now, std::optional<CurrencyType> type = {}) const;
    int GetRemainingTrustFundCurrency(CurrencyType type) const;

    /// Pays the day's slice of every fund, and says whether any paid. `paid` runs after each payout, before that is
    /// reported. Withdraw through the ledger, which keeps its sums right that way.
    bool WithdrawFromAll(Base::DateTime now, const Base::Action& paid = {});

    /// The same identifier, date and entry objects.
    bool operator==(const TransactionData& other) const;
    std::string ToString() const;

private:
    std::vector<AwardEntryTrustFund*> TrustFunds(std::optional<CurrencyType> type) const;

    TransactionAwardData contents;
};

using TransactionPtr = std::shared_ptr<TransactionData>;

}  // namespace Zarel::Saving
