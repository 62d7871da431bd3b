#pragma once

#include "base/time/DateTime.h"
#include "saving/backings/SaveBacking.h"
#include "saving/identity/IdentityProvider.h"
#include "saving/identity/IdentityProviderError.h"
#include "saving/manager/AbstractSaveManager.h"
#include "saving/record/SaveRecordFormat.h"
#include "saving/results/ConflictResolution.h"
#include "saving/results/SaveMessages.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarel::Util {
class Notification;
}

namespace Zarel::Saving {

class AbstractSaveGame;

/// What every save manager does, whatever its game's classes: it loads the record at its start, keeps the current
/// game, writes it when asked, at pause and at quit, synchronises it through the backing, resolves conflicts, links
/// the game to an account and applies recovery data. A game derives from `SaveManager`, which knows its classes.
///
/// Main thread only, but for `HandleConflict`, which a backing may call on any thread, and the backing's two events,
/// which may come from any thread and are handled on the main one: at the next pump, or before a `Synchronize` that
/// waits for the backing returns.
class SaveManagerBase : public AbstractSaveManager, public SaveRecordFormat, public SaveMessages {
public:
    using Message = SaveMessages::Message;
    using Arguments = std::vector<std::string>;

    static constexpr char RecoveryDataConflictKey[] = "RecoveryData";
    static constexpr char DataWillReloadNotification[] = "SaveManagerDataWillReload";
    static constexpr char DataDidReloadNotification[] = "SaveManagerDataDidReload";
    static constexpr char DataReloadReasonKey[] = "DataReloadReason";
    static constexpr int DataReloadReasonLogout = 1;
    static constexpr int DataReloadReasonSync = 2;
    static constexpr int PauseSavePriority = 10;
    static constexpr std::int64_t TrySyncIntervalMillis = 250;
    static constexpr std::int64_t AuthorizationTimeoutMillis = 8000;
    static constexpr double PauseSynchronizeTimeThreshold = 900;  ///< Seconds.

    ~SaveManagerBase() override;

    /// The end step of the services: the backing's threads may call the game's half of the manager, which is gone
    /// before this half is destroyed, so they finish first.
    void JoinThreads();

    const int CurrentAppVersion;
    const int MinAppVersion;  ///< The oldest app that may read what this one writes.

    /// The save system's debug trace, which goes nowhere.
    static void DebugLog(std::string_view message);

    ISaveGameBase& CurrentSaveGameBase() override;
    AbstractSaveGame& CurrentAbstractSaveGame();
    /// Null until a game is made or loaded.
    AbstractSaveGame* FindCurrentSaveGame() const { return currentSaveGame.get(); }

    SaveBacking& Backing() const override { return *backing; }
    /// Takes over the conflicts and the events of the backing in place of the old one.
    void SetBacking(std::unique_ptr<SaveBacking> newBacking);

    Base::DateTime LastSync() const { return lastSync; }
    /// Also keeps it in the preferences "lastSync1" (high 32 bits of its ticks) and "lastSync2" (low 32 bits).
    void SetLastSync(Base::DateTime value);

    /// Whether a record that needs a newer app has stopped all saving in this process.
    bool SavingDisabled() const { return savingDisabled; }
    bool Conflicted() const { return conflicted; }
    bool SyncInProgress() const { return syncInProgress; }

    // Saving and loading.

    SaveResult SaveData(bool synchronize, bool force, bool wait, SyncListener syncListener) override;
    /// With no metadata, that of a record made now.
    std::string SaveDataToString(AbstractSaveGame& saveGame, const Saving::Metadata* metadata = nullptr);
    std::optional<std::string> SaveCurrentDataToString() override;

    Error LoadData(std::unique_ptr<AbstractSaveGame>& saveGame, std::shared_ptr<AbstractMainData>& mainData);
    /// Reads the record and all four of its parts; refuses one that needs a newer app.
    Error LoadMainRecord(const std::optional<std::string>& mainRecordData, std::shared_ptr<AbstractMainData>& mainData);
    /// Makes the game and validates it.
    Error LoadSaveGameFromMainData(const std::shared_ptr<AbstractMainData>& mainData,
                                   std::unique_ptr<AbstractSaveGame>& saveGame);
    void HandleLoadingGame(bool fromSync, const Error& error, std::unique_ptr<AbstractSaveGame> saveGame,
                           const std::shared_ptr<AbstractMainData>& mainData);

    void MakeNewSaveGame();
    void SaveOnLeave(bool blockCurrentThreadUntilSyncCompletes);
    void ReportIncompatibleVersionError(const Error& error);

    // Synchronising.

    void Synchronize(bool syncAgainEvenIfAlreadySyncing, bool wait, SyncListener resultListener);
    /// The backing's conflict handler: which of the two records to keep, or the merged one. Any thread.
    ConflictResolution HandleConflict(const std::optional<std::string>& localRecord,
                                      const std::optional<std::string>& remoteRecord, const std::string& conflictKey);
    /// The player's answer to `PresentConflictToUser`, for the next conflict under that key.
    void Resolve(bool useRemoteData, const std::string& resolveKey, bool manualResolution, SyncListener resultListener);
    static bool IsRecoveryConflict(std::string_view conflictKey) { return conflictKey == RecoveryDataConflictKey; }
    /// Shows the conflict screen with the stored game on both sides.
    void TriggerFakeUserRequiredConflict();

    // Recovery data.

    Error LoadRecoveryData(const std::string& recoveryData, bool forSupport) override;
    bool HasWaitingRecoveryData() const { return waitingRecoveryData.has_value(); }

    // Accounts.

    IdentityProvider* GetIdentityProvider() const { return provider.Get(); }
    /// Follows the provider's sign-ins from now on; the one it replaces is no longer followed.
    void SetIdentityProvider(IdentityProvider* newProvider);
    void LinkAccount(IdentityProvider& provider, SyncListener resultListener);
    /// Whether the game is linked to an account that is not signed in.
    bool CheckForSigninError() const;
    void SignOutAndResetGame();

    /// For tests: the reload that follows a synchronisation.
    void LoadDataForTest();

protected:
    /// Only a `SaveManager` derives from this.
    SaveManagerBase(std::unique_ptr<SaveBacking> backing, int currentAppVersion, int minAppVersion);

    /// The steps of construction that call the game: `SaveManager::Create` runs them before it publishes the manager.
    void Initialize();

    // What the typed manager answers.
    virtual Error LoadRecordOfGame(const std::optional<std::string>& text,
                                   std::shared_ptr<AbstractMainData>& loaded) const = 0;
    virtual std::string SaveRecordOfGame(const AbstractMainData& data) const = 0;
    virtual std::unique_ptr<AbstractSaveGame> CreateNewAbstractSaveGame() = 0;
    virtual std::unique_ptr<AbstractSaveGame>
    CreateAbstractSaveGameFromData(const std::shared_ptr<AbstractMainData>& data) = 0;
    virtual std::shared_ptr<AbstractMainData> CreateDataFromAbstractSaveGame(AbstractSaveGame& saveGame,
                                                                             const Saving::Metadata& metadata) = 0;
    virtual bool IsNonmergeableAbstractDataTrivial(const AbstractMainData& data) = 0;
    virtual bool ConflictResolutionOfDataRequiresUserAction(const AbstractMainData& local,
                                                            const AbstractMainData& remote) = 0;
    virtual bool ShouldReplaceCurrentAbstractGame(AbstractSaveGame& current, AbstractSaveGame& newGame) = 0;
    virtual void PresentAbstractConflictToUser(const std::shared_ptr<AbstractMainData>& local,
                                               const std::shared_ptr<AbstractMainData>& remote,
                                               const std::string& resolutionKey) = 0;
    virtual ConflictResolution AutomaticAbstractResolution(const AbstractMainData& local,
                                                           const AbstractMainData& remote) = 0;

    // What the game supplies.
    virtual void DisplayMessage(Message message, const Arguments& formatArguments) = 0;
    virtual void ReportIncompatibleVersion(Message message, const Arguments& formatArguments) = 0;

    // Hooks, which do nothing unless a game overrides them.
    virtual void WillSaveForPause() {}
    virtual void DataDidReload() {}
    virtual void DidLoadGame() {}
    virtual void MightSaveData() {}

    // Lifecycle handlers. Not public, so that the services' own end steps do not take them for theirs.
    void OnPause();
    void OnResume();
    void OnShutdown();

private:
    struct SyncEvent {
        bool Succeeded;
    };

    void Synchronize(bool isRetry, bool syncAgainEvenIfAlreadySyncing, bool wait, SyncListener resultListener);
    /// False if the waiting data is to wait on for the player's answer.
    bool ApplyWaitingRecoveryData();
    void RetrySyncLater();
    /// After recovery data the game is replaced whatever the game's rule says.
    void SyncSucceeded(bool recovered);
    void SyncFailed();
    void NotifySyncResultListeners(SyncResult result, std::vector<SyncListener>& listeners);

    void BackingSucceeded(SaveBacking& sender);
    void BackingFailed(SaveBacking& sender);
    void ReceiveSyncEvent(SyncEvent event);
    void RunSyncEvents();

    void LoadingGame(bool fromSync, bool mustReplace, const Error& error, std::unique_ptr<AbstractSaveGame> saveGame,
                     const std::shared_ptr<AbstractMainData>& mainData);
    void ReloadAfterSync(std::unique_ptr<AbstractSaveGame> loaded, const std::shared_ptr<AbstractMainData>& mainData,
                         bool mustReplace);
    void ReplaceCurrentGame(std::unique_ptr<AbstractSaveGame> loaded, int reason);
    void MakeCurrent(std::unique_ptr<AbstractSaveGame> game);
    void PostReload(std::string_view notification, int reason);

    /// A side of a conflict, loaded and validated.
    struct ConflictSide {
        Error Status;
        std::shared_ptr<AbstractMainData> Data;
        std::unique_ptr<AbstractSaveGame> Game;
    };
    ConflictSide LoadConflictSide(const std::optional<std::string>& record);
    ConflictResolution ChooseResolution(ConflictSide& local, ConflictSide& remote, const std::string& conflictKey);
    ConflictResolution MergeInto(ConflictSide& winner, const ConflictSide& loser);
    void QueueForMainThread(Base::Action action);

    void IdentityProviderAuthenticationChanged(const Util::Notification& note);
    void RestorePreviousSessionListener(IdentityProvider& provider, std::optional<IdentityProviderError> error);
    void AddOrRemoveProvider(IdentityProvider& provider, const SyncListener& resultListener);
    void AddIdentityProvider(IdentityProvider& provider, const SyncListener& resultListener);
    void RemoveIdentityProvider(IdentityProvider& provider, const SyncListener& resultListener);

    static void Tell(const SyncListener& listener, SyncResult result);

    Base::Ref<IdentityProvider> provider;
    std::unique_ptr<SaveBacking> backing;
    bool savingDisabled = false;
    bool hasUnsynchronizedData = false;
    std::unique_ptr<AbstractSaveGame> currentSaveGame;
    /// The game that the last reload replaced, kept until the next: its own code may still be running below us.
    std::unique_ptr<AbstractSaveGame> previousSaveGame;
    Base::DateTime lastSync;
    std::optional<std::string> waitingRecoveryData;
    bool recoveryDataForSupport = false;

    bool syncInProgress = false;
    std::int64_t syncFirstRequested = 0;
    bool resyncRequested = false;
    std::vector<SyncListener> syncListeners;
    std::vector<SyncListener> nextSyncListeners;
    std::optional<std::string> dataAtSyncStart;
    double pausedTime = 0;

    /// The conflict state is shared with the backing's thread.
    mutable std::mutex conflictMutex;
    std::atomic<bool> conflicted = false;
    std::string resolvedConflictKey;
    ConflictResolution nextConflictResolution = ConflictResolution::CancelResolution();
    bool conflictManuallyResolved = false;

    /// Events from the backing, waiting for the main thread.
    std::mutex eventsMutex;
    std::vector<SyncEvent> pendingSyncEvents;
    bool insideBackingSync = false;
};

}  // namespace Zarel::Saving
