#pragma once

#include "base/threads/SharedEvent.h"
#include "saving/results/ConflictResolution.h"

#include <optional>
#include <string>
#include <string_view>

namespace Zarel::Saving {

class IdentityProvider;

using ConflictHandler = Base::Delegate<ConflictResolution(const std::string& local, const std::string& remote,
                                                          const std::string& versionKey)>;

/// Where a save manager keeps its record. The manager calls it on the main thread; it may call back on any.
class SaveBacking {
public:
    /// The save system's debug trace, which goes nowhere.
    static void DebugLog(std::string_view /*message*/) {}

    virtual ~SaveBacking() = default;

    /// Set before the first synchronisation. An empty record stands for none.
    Saving::ConflictHandler ConflictHandler;
    Base::SharedEvent<SaveBacking&> SyncSucceeded;
    Base::SharedEvent<SaveBacking&> SyncFailed;

    /// The accounts that it may use.
    virtual void RemoveIdentityProvider(IdentityProvider& provider) = 0;
    virtual void AddIdentityProvider(IdentityProvider& provider) = 0;
    virtual int ProviderCount() const = 0;

    virtual void WipeData() = 0;
    /// None if no record is stored.
    virtual std::optional<std::string> GetData() = 0;
    /// Returns whether the record was stored. If it was not, the one before it still is.
    [[nodiscard]] virtual bool PutData(std::string_view toWrite) = 0;

    /// Whether a synchronisation may start now.
    virtual bool CanSync() const = 0;
    /// Ends with one `SyncSucceeded` or `SyncFailed`; with `wait`, before it returns.
    virtual void Synchronize(bool wait) = 0;
    virtual bool HasUnsynchronizedData() const = 0;

    /// The manager uses a local file in place of a backing that is not.
    virtual bool Supported() const = 0;
    virtual bool SupportsSyncing() const = 0;

    /// Waits for the threads that it has started. The manager asks at the end, while all of itself is still there for
    /// them to call.
    virtual void JoinThreads() {}

protected:
    void OnSyncSucceeded() { SyncSucceeded(*this); }
    void OnSyncFailed() { SyncFailed(*this); }
};

}  // namespace Zarel::Saving
