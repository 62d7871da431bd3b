/*
 * Joins the ledger's expiry dates with those bought in play. Purchases are written to the play
 * data only, but start from the joint date, so a bought period can follow a granted one.
 */
#include "saving/economy/ExpirablesManager.h"

#include "config/items/ExpirableItem.h"
#include "foundation/time/GameTime.h"
#include "saving/economy/ExpirableData.h"
#include "saving/game/ISaveGameBase.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "saving/savegame/GameDataBase.h"

namespace Zarel::Saving {

ExpirablesManager::ExpirablesManager(ISaveGameBase& saveGame)
    : SaveGame(saveGame), Transactions(saveGame.TransactionsBase()), Expirables(saveGame.GameDataBase().Expirables) {}

Base::DateTime ExpirablesManager::GetExpirationDate(const Config::ExpirableItem& item) const {
    const Base::DateTime granted = Transactions.GetExpirationDate(item);
    // An item that was not bought gives the minimum date here, so the ledger's date is used.
    const Base::DateTime bought = Expirables.GetExpirationDate(item.ID);
    return granted > bought ? granted : bought;
}

void ExpirablesManager::PurchaseInGame(const Config::ExpirableItem& item, std::optional<Base::DateTime> referenceDate) {
    const Base::DateTime reference = referenceDate.value_or(Util::GameTime::Now());
    // With a period of one hour and a purchase at 14:00, an item that runs until 15:00 is extended
    // to 16:00, and one that ended at 13:00 runs until 15:00.
    const Base::DateTime current = GetExpirationDate(item);
    // A purchase while the item still runs extends it from its end.
    const Base::DateTime start = current > reference ? current : reference;
    Expirables.SetExpirationDate(item.ID, item.CalculateExpirationDate(start), &SaveGame);
}

}  // namespace Zarel::Saving
