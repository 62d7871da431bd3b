#pragma once

#include "base/time/DateTime.h"

#include <optional>

namespace Zarel::Config {
class ExpirableItem;
}

namespace Zarel::Saving {

class ExpirableData;
class ISaveGameBase;
class MergedTransactionDataBase;

/// The live expiry dates of a save game. Main thread only.
class ExpirablesManager {
public:
    explicit ExpirablesManager(ISaveGameBase& saveGame);

    ISaveGameBase& SaveGame;
    MergedTransactionDataBase& Transactions;
    ExpirableData& Expirables;

    /// The later of what the ledger granted and what was bought in play.
    Base::DateTime GetExpirationDate(const Config::ExpirableItem& item) const;

    /// Grants one more period: from the item's end if it is still running, else from the reference date or now.
    void PurchaseInGame(const Config::ExpirableItem& item, std::optional<Base::DateTime> referenceDate = {});
};

}  // namespace Zarel::Saving
