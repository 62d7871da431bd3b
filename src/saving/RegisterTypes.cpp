/*
 * Registers the saved types with the shared TypeRegistry, then installs the rule that picks the
 * kind of a loaded award entry.
 */
#include "saving/RegisterTypes.h"

#include "base/Reflection.h"
#include "saving/awards/AwardData.h"
#include "saving/game/IdentityData.h"
#include "saving/game/Metadata.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "saving/recovery/RecoveryManager.h"
#include "saving/results/Error.h"
#include "saving/savegame/GameDataBase.h"

namespace Zarel::Saving {

void RegisterTypes() {
    Base::TypeRegistry::Instance()
        .Add<ReflectionSerializable, ErrorCode, IdentityData, Metadata, CurrencyData, InventoryData, ExpirableData,
             GameDataBase, AwardData, AwardEntry, AwardEntryCurrency, AwardEntryInventory, AwardEntryExpirable,
             AwardEntryTrustFund, AwardEntryRealItem, TransactionData, TransactionData::TransactionAwardData,
             TapjoyData, MergedTransactionDataBase, RecoveryManager>();
    // AwardEntry has pure virtual methods and cannot be made itself, so a loaded entry needs this
    // rule to choose a concrete kind.
    AwardEntry::RegisterCreationRule();
}

}  // namespace Zarel::Saving
