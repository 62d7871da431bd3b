/*
 * Ties a player's identity, game data and ledger to the managers that work on them, and passes
 * checks and comparisons on to those parts. The constructor refuses a missing part, then gives the
 * redeemer and the managers a reference back to this game. Both merges end in TakeIn, which works
 * on the identity and the ledger and leaves the choice of game data to others. Becoming or ceasing
 * to be the current game is announced to the parts first and to the derived class last.
 */
#include "saving/savegame/AbstractSaveGame.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "saving/economy/CurrencyManager.h"
#include "saving/economy/ExpirablesManager.h"
#include "saving/economy/InventoryManager.h"
#include "saving/game/AbstractMainData.h"
#include "saving/game/IdentityData.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "saving/promo/PromoCodeRedeemer.h"
#include "saving/savegame/GameDataBase.h"
#include "script/EvaluatorVariables.h"

namespace Zarel::Saving {

AbstractSaveGame::AbstractSaveGame(std::shared_ptr<Saving::GameDataBase> data, std::shared_ptr<IdentityData> owner,
                                   std::shared_ptr<MergedTransactionDataBase> ledger,
                                   std::unique_ptr<PromoCodeRedeemer> redeemer)
    : identity(std::move(owner)), gameData(std::move(data)), transactions(std::move(ledger)),
      promoCodes(std::move(redeemer)) {
    if (!identity || !gameData || !transactions || !promoCodes)
        throw Base::NullError("A save game needs an identity, game data, a ledger and a promo-code redeemer");
    // The parts are checked before this point because the managers receive this game and may ask
    // for them. The managers are built one after another, so inventory is still null while the
    // first two are constructed, and the derived class does not exist yet for any of them.
    promoCodes->SaveGame = Base::Ref<ISaveGameBase>(*this);
    currency = std::make_unique<CurrencyManager>(*this);
    expirables = std::make_unique<ExpirablesManager>(*this);
    inventory = std::make_unique<InventoryManager>(*this);
}

AbstractSaveGame::~AbstractSaveGame() = default;

void AbstractSaveGame::AddToContext(Util::EvaluatorVariables& context) const {
    // Formulas only read through the game, but the context holds objects as they can be changed.
    auto* game = const_cast<ISaveGameBase*>(static_cast<const ISaveGameBase*>(this));
    context.SetContextValue(std::string(ContextKey), Base::ToVariant(game));
}

void AbstractSaveGame::Merge(const AbstractMainData& other) {
    TakeIn(*other.IdentityData(), *other.TransactionDataBase());
}

void AbstractSaveGame::Merge(const AbstractSaveGame& other) {
    TakeIn(other.Identity(), other.TransactionsBase());
}

void AbstractSaveGame::TakeIn(const IdentityData& otherIdentity, const MergedTransactionDataBase& otherLedger) {
    // An empty ID means that no owner is known, so all three fields are taken together and never
    // mixed from two identities. A game that has an ID keeps it, even if the other's differs, and
    // the ledger is merged in both cases.
    if (identity->ID.empty()) {
        identity->ID = otherIdentity.ID;
        identity->IdentityName = otherIdentity.IdentityName;
        identity->Provider = otherIdentity.Provider;
    }
    transactions->Merge(otherLedger);
}

bool AbstractSaveGame::HasNontrivialData() const {
    return transactions->HasNontrivialData() || gameData->HasNontrivialData();
}

bool AbstractSaveGame::Validate() {
    // The ledger is not validated once the game data has failed, so any tidying that its Validate
    // does is skipped too.
    return gameData->Validate() && transactions->Validate();
}

void AbstractSaveGame::CollectDifferences(const AbstractSaveGame& originalGame, std::vector<Difference>& differences,
                                          CollectDifferencesContext& context) const {
    // Set before either walk, since both are handed this context. It still points to this game
    // after the call.
    context.SaveGame = this;
    gameData->CollectDifferences(originalGame.GameDataBase(), differences, "Game", context);
    const IdentityData& original = originalGame.Identity();
    Difference::AddNewIfDifferent(differences, "Identity", "ID", original.ID, identity->ID);
    Difference::AddNewIfDifferent(differences, "Identity", "IdentityName", original.IdentityName,
                                  identity->IdentityName);
    Difference::AddNewIfDifferent(differences, "Identity", "Provider", original.Provider, identity->Provider);
    transactions->CollectDifferences(originalGame.TransactionsBase(), differences, "Transactions", context);
}

void AbstractSaveGame::BecomeCurrentGameBase() {
    transactions->BecomeCurrentGame(*this);
    promoCodes->BecomeCurrentGame();
    currency->BecomeCurrentGame();
    // The derived hook comes last, so it finds the ledger, redeemer and currency already switched
    // over.
    BecomeCurrentGame();
}

void AbstractSaveGame::ResignCurrentGameBase() {
    promoCodes->ResignCurrentGame();
    currency->ResignCurrentGame();
    ResignCurrentGame();
}

}  // namespace Zarel::Saving
