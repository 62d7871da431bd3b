#pragma once

#include "saving/differences/Difference.h"
#include "saving/game/ISaveGameBase.h"

#include <memory>
#include <vector>

namespace Zarel::Saving {

class AbstractMainData;

/// A player's identity, game data and ledger, with the managers that are built on them. A game derives from
/// `SaveGameBase`, which knows its types. One that is not current may be made, merged and validated on any thread.
class AbstractSaveGame : public ISaveGameBase {
public:
    AbstractSaveGame(const AbstractSaveGame&) = delete;
    AbstractSaveGame& operator=(const AbstractSaveGame&) = delete;
    ~AbstractSaveGame() override;

    bool ManualResolutionMerge = false;              ///< The merge in progress follows the user's choice.
    std::shared_ptr<AbstractMainData> LastSaveData;  ///< What the store holds: the last save, or what a sync left.

    IdentityData& Identity() const final { return *identity; }
    Saving::GameDataBase& GameDataBase() const final { return *gameData; }
    MergedTransactionDataBase& TransactionsBase() const final { return *transactions; }
    CurrencyManager& Currency() const final { return *currency; }
    ExpirablesManager& Expirables() const final { return *expirables; }
    InventoryManager& Inventory() const final { return *inventory; }
    PromoCodeRedeemer& PromoCodesBase() const final { return *promoCodes; }
    void AddToContext(Util::EvaluatorVariables& context) const override;

    /// Takes in the other's ledger, and its identity if this game has none.
    virtual void Merge(const AbstractMainData& other);
    virtual void Merge(const AbstractSaveGame& other);
    virtual void PrepareForMerge(bool manualResolution) { ManualResolutionMerge = manualResolution; }
    virtual void FinishMerge() { ManualResolutionMerge = false; }

    virtual bool HasNontrivialData() const;
    virtual bool Validate();

    /// Appends what has changed since `originalGame`, under "Game", "Identity" and "Transactions".
    virtual void CollectDifferences(const AbstractSaveGame& originalGame, std::vector<Difference>& differences,
                                    CollectDifferencesContext& context) const;

    /// The current game listens for promo-code links and for pauses.
    void BecomeCurrentGameBase();
    void ResignCurrentGameBase();

protected:
    /// Raises `NullError` if one is missing.
    AbstractSaveGame(std::shared_ptr<Saving::GameDataBase> data, std::shared_ptr<IdentityData> owner,
                     std::shared_ptr<MergedTransactionDataBase> ledger, std::unique_ptr<PromoCodeRedeemer> redeemer);

    virtual void BecomeCurrentGame() {}
    virtual void ResignCurrentGame() {}

    std::shared_ptr<IdentityData> identity;
    std::shared_ptr<Saving::GameDataBase> gameData;
    std::shared_ptr<MergedTransactionDataBase> transactions;

    /// A game may put its own in their place while it is not current.
    std::unique_ptr<PromoCodeRedeemer> promoCodes;
    std::unique_ptr<CurrencyManager> currency;
    std::unique_ptr<ExpirablesManager> expirables;
    std::unique_ptr<InventoryManager> inventory;

private:
    void TakeIn(const IdentityData& otherIdentity, const MergedTransactionDataBase& otherLedger);
};

}  // namespace Zarel::Saving
