#pragma once

#include "base/Delegate.h"
#include "base/Services.h"
#include "saving/results/Error.h"
#include "saving/results/SaveResult.h"

#include <optional>
#include <string>

namespace Zarel::Saving {

class ISaveGameBase;
class SaveBacking;

using SyncListener = Base::Delegate<void(SyncResult)>;

/// The save manager, for code that does not know the game's classes. Main thread only.
class AbstractSaveManager : public Base::Trackable {
public:
    /// Null unless the game has made one.
    static AbstractSaveManager* AbstractInstance() { return Base::Services::Find<AbstractSaveManager>(); }

    virtual ~AbstractSaveManager() = default;

    /// Begins a new game if there is none. A reload replaces the game, so ask again rather than keep it.
    virtual ISaveGameBase& CurrentSaveGameBase() = 0;

    /// Writes the current game, unless nothing has changed and it is not forced to. The listener, which may be null,
    /// is called only if the record was written and `synchronize` is set.
    virtual SaveResult SaveData(bool synchronize, bool force, bool wait, SyncListener syncListener) = 0;

    virtual SaveBacking& Backing() const = 0;

    /// Takes a record that is to be restored. Unless it is for support, it must be the signed-in account's.
    virtual Error LoadRecoveryData(const std::string& recoveryData, bool forSupport) = 0;

    /// The record of the current game; none if that holds nothing worth keeping.
    virtual std::optional<std::string> SaveCurrentDataToString() = 0;
};

}  // namespace Zarel::Saving
