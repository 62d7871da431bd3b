/*
 * Keeps one current game in memory and moves it to and from a backing as a text record. A save
 * hands the record to the backing and may start a synchronisation. The outcome, perhaps reported
 * on another thread, goes through a queue worked off on the main thread, where the stored record
 * is loaded and either replaces the current game or is merged into it. When two records compete,
 * HandleConflict picks one and merges the other into it, or leaves the choice to the player.
 * Initialize has to run first, as it connects the backing and loads the first game.
 */
#include "saving/manager/SaveManagerBase.h"

#include "base/Errors.h"
#include "base/text/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/preferences/Preferences.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/threading/ThreadingUtil.h"
#include "foundation/time/TimeManager.h"
#include "saving/backings/LocalFileSaveBacking.h"
#include "saving/game/AbstractMainData.h"
#include "saving/game/IdentityData.h"
#include "saving/savegame/AbstractSaveGame.h"
#include "saving/serializer/ReflectionSerializable.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Zarel::Saving {
namespace {

// Preferences hold ints, so the 64-bit tick count of the last synchronisation is split in two: the
// upper 32 bits under this key, the lower 32 under the next. The constructor and SetLastSync must
// agree on this.
constexpr char LastSyncHighKey[] = "lastSync1";
constexpr char LastSyncLowKey[] = "lastSync2";

/// 10203 is "1.2.3".
std::string VersionText(int version) {
    // The last two parts have two digits each, so 10203 splits into 1, 203 / 100 = 2 and 203 % 100
    // = 3. A part of 100 or more would run into the one before it.
    return Base::Format("{0}.{1}.{2}", version / 10000, version % 10000 / 100, version % 100);
}

// An exception_ptr can be looked into only by throwing it again. The last handler keeps an
// exception of any other type from leaving this function; an error without a cause logs nothing.
void LogCause(const Error& error) {
    if (const std::exception_ptr cause = error.Exception()) {
        try {
            std::rethrow_exception(cause);
        } catch (const std::exception& exception) {
            Motor::Log::Exception(exception);
        } catch (...) {
            Motor::Log::Error("An error that is no exception");
        }
    }
}

std::string FriendlyText(const Error& error) {
    return std::string(ToUserFriendlyString(error.Code));
}

/// Clearing, validating and reading the validation log make one step, which a backing's thread may take too.
std::mutex& ValidationMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

SaveManagerBase::SaveManagerBase(std::unique_ptr<SaveBacking> backing, int currentAppVersion, int minAppVersion)
    : CurrentAppVersion(currentAppVersion), MinAppVersion(minAppVersion), backing(std::move(backing)) {
    Encoding = SaveEncoding::Ascii85;
    const auto high =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(Motor::Preferences::GetInt(LastSyncHighKey)));
    // Made unsigned before it is widened. A stored -1 must become 4294967295; widened with its
    // sign it would set every upper bit and wipe out the high half.
    const auto low = static_cast<std::uint32_t>(Motor::Preferences::GetInt(LastSyncLowKey));
    const auto ticks = static_cast<std::int64_t>(high << 32 | low);
    // A count that DateTime cannot hold is ignored, and lastSync keeps its initial value.
    if (ticks >= 0 && ticks <= Base::DateTime::MaxTicks)
        lastSync = Base::DateTime(ticks);
}

SaveManagerBase::~SaveManagerBase() {
    // A backing may be raising an event on its own thread; it ends that before it is gone, while all here still is.
    backing.reset();
}

void SaveManagerBase::JoinThreads() {
    if (backing)
        backing->JoinThreads();
}

void SaveManagerBase::Initialize() {
    // The backing may call from other threads, which must not be taken for the main one.
    Util::ThreadingUtil::Instance();
    // Moved out first, so that SetBacking finds no old backing and does not try to remove handlers
    // that were not yet added.
    std::unique_ptr<SaveBacking> given = std::move(backing);
    if (!given || !given->Supported()) {
        DebugLog("Provided backing is not supported. Using a local file backing.");
        given = std::make_unique<LocalFileSaveBacking>();
    }
    SetBacking(std::move(given));

    std::unique_ptr<AbstractSaveGame> saveGame;
    std::shared_ptr<AbstractMainData> mainData;
    const Error error = LoadData(saveGame, mainData);
    // Whatever the load gave, there is a current game after this: the loaded one or, after an
    // error, a new one. The pause, resume and shutdown handlers are added later for that reason.
    HandleLoadingGame(false, error, std::move(saveGame), mainData);

    Util::Oskarn& hub = Util::Oskarn::Instance();
    hub.RunOnPause(Base::Action(this, &SaveManagerBase::OnPause), PauseSavePriority);
    hub.OnResume += Base::Action(this, &SaveManagerBase::OnResume);
    hub.OnShutdown += Base::Action(this, &SaveManagerBase::OnShutdown);
}

void SaveManagerBase::DebugLog(std::string_view message) {
    SaveBacking::DebugLog(message);
}

ISaveGameBase& SaveManagerBase::CurrentSaveGameBase() {
    return CurrentAbstractSaveGame();
}

// Makes a game when there is none, so callers need no null check. This relies on
// CreateNewAbstractSaveGame returning a game.
AbstractSaveGame& SaveManagerBase::CurrentAbstractSaveGame() {
    if (!currentSaveGame)
        MakeNewSaveGame();
    return *currentSaveGame;
}

// Removes this manager's handlers from the old backing before letting it go, then connects the new
// one. The conflict handler may be called on the backing's own thread, which is why HandleConflict
// queues whatever concerns the player for the main thread.
void SaveManagerBase::SetBacking(std::unique_ptr<SaveBacking> newBacking) {
    if (!newBacking)
        throw Base::NullError("A save manager needs a backing");
    if (backing) {
        backing->SyncSucceeded -= Base::Delegate<void(SaveBacking&)>(this, &SaveManagerBase::BackingSucceeded);
        backing->SyncFailed -= Base::Delegate<void(SaveBacking&)>(this, &SaveManagerBase::BackingFailed);
    }
    backing = std::move(newBacking);
    // A backing speaks of no record as an empty one.
    backing->ConflictHandler = {this,
                                [this](const std::string& local, const std::string& remote, const std::string& key) {
                                    const auto record = [](const std::string& text) {
                                        return text.empty() ? std::nullopt : std::optional<std::string>(text);
                                    };
                                    return HandleConflict(record(local), record(remote), key);
                                }};
    backing->SyncSucceeded += Base::Delegate<void(SaveBacking&)>(this, &SaveManagerBase::BackingSucceeded);
    backing->SyncFailed += Base::Delegate<void(SaveBacking&)>(this, &SaveManagerBase::BackingFailed);
}

void SaveManagerBase::SetLastSync(Base::DateTime value) {
    lastSync = value;
    // Split by bits, not by value: 8589934591 ticks are stored as 1 and -1, and the constructor
    // puts them together again as 1 << 32 | 4294967295.
    const auto ticks = static_cast<std::uint64_t>(value.Ticks());
    Motor::Preferences::SetInt(LastSyncHighKey, static_cast<int>(static_cast<std::int32_t>(ticks >> 32)));
    Motor::Preferences::SetInt(LastSyncLowKey, static_cast<int>(static_cast<std::uint32_t>(ticks)));
}

// Saving and loading.

SaveResult SaveManagerBase::SaveData(bool synchronize, bool force, bool wait, SyncListener syncListener) {
    // Set by ReportIncompatibleVersionError: the stored record needs a newer app, and a save from
    // this one would overwrite it.
    if (savingDisabled) {
        DebugLog("Not saving game because saving is disabled");
        return SaveResult::Error;
    }
    // Set by ChooseResolution. Until the flag is cleared, a save would write over the local record
    // while the player is still being asked about it.
    if (conflicted) {
        DebugLog("Not saving because there is an unresolved conflict.");
        return SaveResult::Error;
    }
    if (!currentSaveGame) {
        DebugLog("Not saving because there is no game to save");
        return SaveResult::NotRequired;
    }
    // Called before the record is built, so that what it changes in the game is still saved.
    MightSaveData();
    const Saving::Metadata metadata(CurrentAppVersion, MinAppVersion);
    const std::shared_ptr<AbstractMainData> data = CreateDataFromAbstractSaveGame(*currentSaveGame, metadata);
    // An unchanged game is written all the same when the caller forces it or when the last record
    // has not been synchronised; returning here would also skip the synchronisation that record
    // still needs.
    if (!force && !hasUnsynchronizedData && data->DataIdenticalExceptMetadata(currentSaveGame->LastSaveData.get())) {
        DebugLog("Not saving because nothing important has changed.");
        return SaveResult::NotRequired;
    }
    DebugLog("Saving game with identity: " + currentSaveGame->Identity().ToString());
    const std::string text = SaveRecordOfGame(*data);
    if (!backing->PutData(text)) {
        // The record before this one is still stored, and it is what the next save is compared with.
        Motor::Log::Error("The game could not be saved");
        return SaveResult::Error;
    }
    // Set before synchronising, because a synchronisation that finishes within the call below
    // clears it, and setting it afterwards would undo that.
    hasUnsynchronizedData = true;
    // Before synchronising, which may put another game in its place.
    currentSaveGame->LastSaveData = data;
    // The listener is handed on here alone. After an early return, or with synchronize false, it
    // is not called, and the caller has to go by the returned value.
    if (synchronize)
        Synchronize(true, wait, std::move(syncListener));
    return SaveResult::Success;
}

// Builds the record without touching the backing or LastSaveData, so the next SaveData still
// compares with what was really stored. Without metadata the record carries this app's own
// versions.
std::string SaveManagerBase::SaveDataToString(AbstractSaveGame& saveGame, const Saving::Metadata* metadata) {
    const Saving::Metadata made(CurrentAppVersion, MinAppVersion);
    return SaveRecordOfGame(*CreateDataFromAbstractSaveGame(saveGame, metadata ? *metadata : made));
}

std::optional<std::string> SaveManagerBase::SaveCurrentDataToString() {
    if (!currentSaveGame || !currentSaveGame->HasNontrivialData())
        return std::nullopt;
    return SaveDataToString(*currentSaveGame);
}

// Also refreshes hasUnsynchronizedData from the backing, so every load brings that flag back in
// line with the store. Callers must go by the returned error, not by whether the pointers are set.
Error SaveManagerBase::LoadData(std::unique_ptr<AbstractSaveGame>& saveGame,
                                std::shared_ptr<AbstractMainData>& mainData) {
    saveGame.reset();
    const std::optional<std::string> text = backing->GetData();
    hasUnsynchronizedData = backing->HasUnsynchronizedData();
    if (const Error error = LoadMainRecord(text, mainData); error.Code != ErrorCode::NoError)
        return error;
    return LoadSaveGameFromMainData(mainData, saveGame);
}

// mainData is null after any error and is set only once everything has been deserialised, so a
// half-read record does not get out.
Error SaveManagerBase::LoadMainRecord(const std::optional<std::string>& mainRecordData,
                                      std::shared_ptr<AbstractMainData>& mainData) {
    std::shared_ptr<AbstractMainData> loaded;
    mainData.reset();
    if (const Error error = LoadRecordOfGame(mainRecordData, loaded); error.Code != ErrorCode::NoError)
        return error;
    try {
        // Checked before DeserializeAll, since a newer record may not deserialise here and would
        // then be reported as broken instead of too new. If the record needs 10300 and this app is
        // 10203, the result is IncompatibleData with the text 1.3.0.
        if (const int needed = loaded->Metadata()->MinAppVersion; needed > CurrentAppVersion)
            return Error(ErrorCode::IncompatibleData, Base::Dictionary{{Error::AppVersionKey, VersionText(needed)}});
        loaded->DeserializeAll();
    } catch (const std::exception& failure) {
        Motor::Log::Exception(failure);
        return Error(ErrorCode::DeserializationError, std::current_exception());
    }
    mainData = std::move(loaded);
    return ErrorCode::NoError;
}

// Building the game and validating it are caught separately, because the first failure is a
// DeserializationError and the second a ValidationError. After a ValidationError saveGame still
// holds the rejected game, so the caller has to drop it.
Error SaveManagerBase::LoadSaveGameFromMainData(const std::shared_ptr<AbstractMainData>& mainData,
                                                std::unique_ptr<AbstractSaveGame>& saveGame) {
    try {
        saveGame = CreateAbstractSaveGameFromData(mainData);
        if (!saveGame)
            throw Base::NullError("The game made no save game of its data");
    } catch (const std::exception& failure) {
        Motor::Log::Error("Deserialization failed");
        Motor::Log::Exception(failure);
        return Error(ErrorCode::DeserializationError, std::current_exception());
    }
    try {
        const std::scoped_lock lock(ValidationMutex());
        ReflectionSerializable::ClearValidationLog();
        if (!saveGame->Validate()) {
            Motor::Log::Error("Validate returned false. Log: " + ReflectionSerializable::ValidationLog());
            return ErrorCode::ValidationError;
        }
    } catch (const std::exception& failure) {
        Motor::Log::Exception(failure);
        return Error(ErrorCode::ValidationError, std::current_exception());
    }
    return ErrorCode::NoError;
}

void SaveManagerBase::HandleLoadingGame(bool fromSync, const Error& error, std::unique_ptr<AbstractSaveGame> saveGame,
                                        const std::shared_ptr<AbstractMainData>& mainData) {
    LoadingGame(fromSync, false, error, std::move(saveGame), mainData);
}

// With fromSync a game is normally running already, and an error leaves it as it is. Without it
// this is a first load, which must end with a current game. mustReplace is passed on to
// ReloadAfterSync and makes the loaded game win without a comparison.
void SaveManagerBase::LoadingGame(bool fromSync, bool mustReplace, const Error& error,
                                  std::unique_ptr<AbstractSaveGame> saveGame,
                                  const std::shared_ptr<AbstractMainData>& mainData) {
    using enum ErrorCode;
    switch (error.Code) {
    case NoError:
        if (fromSync) {
            ReloadAfterSync(std::move(saveGame), mainData, mustReplace);
        } else {
            if (currentSaveGame)
                currentSaveGame->ResignCurrentGameBase();
            MakeCurrent(std::move(saveGame));
        }
        DidLoadGame();
        break;
    case NoData:
        // A synchronisation that leaves no record is no reason to touch the running game, so
        // nothing is reported.
        if (fromSync)
            return;
        DebugLog("No existing save game data");
        break;
    case IncompatibleData: ReportIncompatibleVersionError(error); break;
    case IncomprehensibleData:
    case BadChecksum:
    case DeserializationError:
    case ValidationError:
    case ForbiddenData:
        LogCause(error);
        DisplayMessage(Message::ErrorLoadingData, {FriendlyText(error)});
        break;
    default:
        Motor::Log::Error("Unhandled error: " + ToString(error.Code));
        DisplayMessage(Message::UnknownErrorLoadingData, {FriendlyText(error)});
        break;
    }
    if (!fromSync && !currentSaveGame)
        MakeNewSaveGame();
}

// The loaded game takes over when it must, when there is no current game, when a conflict was
// open, or when ShouldReplaceCurrentAbstractGame prefers it both to the game in memory and to the
// one stored as the synchronisation began. If it beats the first but not the second, the running
// game stays and merges the record in.
void SaveManagerBase::ReloadAfterSync(std::unique_ptr<AbstractSaveGame> loaded,
                                      const std::shared_ptr<AbstractMainData>& mainData, bool mustReplace) {
    if (!loaded)
        return;
    std::unique_ptr<AbstractSaveGame> startGame;
    std::shared_ptr<AbstractMainData> startData;
    Error error = LoadRecordOfGame(dataAtSyncStart, startData);
    if (error.Code == ErrorCode::NoError)
        error = LoadSaveGameFromMainData(startData, startGame);
    if (error.Code != ErrorCode::NoError) {
        Motor::Log::Warning("Couldn't reload data from sync start: " + ToString(error.Code));
        // A game that failed validation is still handed back, so it is dropped here. With no start
        // game the comparison with the current one decides alone.
        startGame.reset();
    }

    const bool replace = mustReplace || !currentSaveGame || conflicted ||
                         (ShouldReplaceCurrentAbstractGame(*currentSaveGame, *loaded) &&
                          (!startGame || ShouldReplaceCurrentAbstractGame(*startGame, *loaded)));
    if (replace) {
        ReplaceCurrentGame(std::move(loaded), DataReloadReasonSync);
        return;
    }
    currentSaveGame->Merge(*mainData);
    // The store now holds the record that the synchronisation left, which may be the other side's game. Comparing the
    // next save with that record, not with what this game last wrote, makes it write the kept game.
    currentSaveGame->LastSaveData = mainData;
}

// The order matters. Observers hear of the reload while the old game is still current, and the new
// game takes in the old one before that resigns. The conflict flag is cleared before MakeCurrent,
// since a save made as the game becomes current would otherwise be refused.
void SaveManagerBase::ReplaceCurrentGame(std::unique_ptr<AbstractSaveGame> loaded, int reason) {
    PostReload(DataWillReloadNotification, reason);
    if (currentSaveGame) {
        loaded->Merge(*currentSaveGame);
        currentSaveGame->ResignCurrentGameBase();
    }
    conflicted = false;
    MakeCurrent(std::move(loaded));
    DataDidReload();
    PostReload(DataDidReloadNotification, reason);
}

// Callers resign the outgoing game themselves before calling this. The outgoing game moves to
// previousSaveGame, which the next call overwrites, so a reference to it outlives one replacement
// but not two.
void SaveManagerBase::MakeCurrent(std::unique_ptr<AbstractSaveGame> game) {
    previousSaveGame = std::exchange(currentSaveGame, std::move(game));
    // Current before it is told so: what it does then, a promo code's save included, finds it here.
    if (currentSaveGame)
        currentSaveGame->BecomeCurrentGameBase();
}

void SaveManagerBase::PostReload(std::string_view notification, int reason) {
    Util::NotificationCenter::DefaultCenter().PostNotification(notification, this,
                                                               Base::Dictionary{{DataReloadReasonKey, reason}});
}

// Posts no reload notification of its own; SignOutAndResetGame puts its two around the call.
void SaveManagerBase::MakeNewSaveGame() {
    if (currentSaveGame)
        currentSaveGame->ResignCurrentGameBase();
    MakeCurrent(CreateNewAbstractSaveGame());
}

// Turns saving off first, so that the newer record is not overwritten by this app. The version
// shown is the app version that LoadMainRecord stored, such as 1.3.0, or else the record version,
// and is empty if the error has neither.
void SaveManagerBase::ReportIncompatibleVersionError(const Error& error) {
    savingDisabled = true;
    std::string needed;
    if (error.UserInfo) {
        const Base::Variant* version = error.UserInfo->Find(Error::AppVersionKey);
        if (!version)
            version = error.UserInfo->Find(Error::RecordVersionKey);
        if (version)
            needed = version->ToString();
    }
    ReportIncompatibleVersion(Message::IncompatibleVersionError, {needed});
}

void SaveManagerBase::OnPause() {
    // OnResume measures the length of the pause from here.
    pausedTime = Motor::Time::RealTimeSinceStartup();
    WillSaveForPause();
    SaveData(true, false, false, {});
}

// Unlike OnPause this waits for the synchronisation, since there may be no later moment to finish
// it.
void SaveManagerBase::OnShutdown() {
    WillSaveForPause();
    SaveData(true, false, true, {});
}

void SaveManagerBase::OnResume() {
    // A short pause starts nothing. After a long one another device may have stored something
    // newer, so the store is synchronised even if the game itself has not changed.
    if (backing->SupportsSyncing() && Motor::Time::RealTimeSinceStartup() - pausedTime > PauseSynchronizeTimeThreshold)
        Synchronize(true, false, {});
}

void SaveManagerBase::SaveOnLeave(bool blockCurrentThreadUntilSyncCompletes) {
    WillSaveForPause();
    SaveData(true, false, blockCurrentThreadUntilSyncCompletes, {});
}

// Synchronising.

void SaveManagerBase::Synchronize(bool syncAgainEvenIfAlreadySyncing, bool wait, SyncListener resultListener) {
    // Calls with three arguments come here, calls with four go straight to the version below,
    // whose first flag is isRetry. Passing false starts the time limit for retries anew.
    Synchronize(false, syncAgainEvenIfAlreadySyncing, wait, std::move(resultListener));
}

void SaveManagerBase::Synchronize(bool isRetry, bool syncAgainEvenIfAlreadySyncing, bool wait,
                                  SyncListener resultListener) {
    // One synchronisation runs at a time. With syncAgainEvenIfAlreadySyncing the listener waits
    // for the round that SyncSucceeded starts afterwards; without it the listener hears Error at
    // once.
    if (syncInProgress) {
        if (syncAgainEvenIfAlreadySyncing) {
            DebugLog("Synchronize: Sync requested when sync was already in progress (will restart later)");
            resyncRequested = true;
            if (resultListener)
                nextSyncListeners.push_back(std::move(resultListener));
        } else {
            DebugLog("Synchronize: Sync requested when sync was already in progress (skipping)");
            Tell(resultListener, SyncResult::Error);
        }
        return;
    }
    // Queued before the recovery data is applied, because that step may finish the request itself
    // and answers the listeners in this list.
    if (resultListener)
        syncListeners.push_back(std::move(resultListener));
    if (waitingRecoveryData && !ApplyWaitingRecoveryData())
        return;
    // A retry keeps the time of the first request, or RetrySyncLater would never reach its limit.
    if (!isRetry)
        syncFirstRequested = Util::TimeManager::GetElapsedRealtime();
    if (!backing->CanSync()) {
        RetrySyncLater();
        return;
    }
    DebugLog("Synchronize: Starting sync");
    // Set before the backing is called, as it may report the outcome before that call returns.
    syncInProgress = true;
    try {
        // Kept for ReloadAfterSync, which compares the result with the game as it was stored at
        // this moment.
        dataAtSyncStart = backing->GetData();
        // While this is set, ReceiveSyncEvent leaves main-thread events in the queue. Handled at
        // once, they could reload the game or start another synchronisation in the middle of the
        // backing's own call.
        insideBackingSync = true;
        backing->Synchronize(wait);
        insideBackingSync = false;
    } catch (const std::exception& failure) {
        insideBackingSync = false;
        Motor::Log::Exception(failure);
        // Without this every later request would be taken for one made during a running
        // synchronisation.
        syncInProgress = false;
        NotifySyncResultListeners(SyncResult::Error, syncListeners);
    }
    // What the backing has reported by now is handled before this returns.
    RunSyncEvents();
}

// Returns true when the normal synchronisation should follow. Support data is stored unasked and
// reloaded at once, so it returns false. Other data is treated as the remote side of a conflict
// with the stored record: a merged or remote result is stored, and a local one leaves the store as
// it is.
bool SaveManagerBase::ApplyWaitingRecoveryData() {
    DebugLog("Applying waiting recovery data instead of synchronizing.");
    const std::string waiting = *waitingRecoveryData;
    std::optional<std::string> toStore;
    if (recoveryDataForSupport) {
        toStore = waiting;
    } else {
        const ConflictResolution resolution = HandleConflict(backing->GetData(), waiting, RecoveryDataConflictKey);
        switch (resolution.Type) {
        // The data stays waiting. Once the player has chosen, the synchronisation that Resolve
        // starts comes back here, and HandleConflict then finds the answer.
        case ConflictResolutionType::Cancel: return false;
        case ConflictResolutionType::NewData: toStore = resolution.NewData; break;
        case ConflictResolutionType::Remote: toStore = waiting; break;
        case ConflictResolutionType::Local: break;
        }
    }
    if (toStore && !backing->PutData(*toStore)) {
        // It waits for the next attempt rather than being lost.
        Motor::Log::Error("The recovery data could not be stored");
        NotifySyncResultListeners(SyncResult::Error, syncListeners);
        return false;
    }
    // Cleared before SyncSucceeded, which may start another synchronisation that would apply the
    // same data again.
    waitingRecoveryData.reset();
    if (recoveryDataForSupport) {
        recoveryDataForSupport = false;
        SyncSucceeded(true);
        return false;
    }
    if (toStore && !backing->SupportsSyncing()) {
        // No synchronisation will ever reload it, and the game in memory would write over it at the next save.
        std::unique_ptr<AbstractSaveGame> saveGame;
        std::shared_ptr<AbstractMainData> mainData;
        const Error error = LoadData(saveGame, mainData);
        LoadingGame(true, true, error, std::move(saveGame), mainData);
    }
    return true;
}

// Gives up when the next attempt would fall outside the limit, not when the limit has passed. With
// an interval of 500 ms and a limit of 10000, say, it tries again after 9400 ms (9900) but not
// after 9600 (10100). The listeners stay in syncListeners meanwhile, so the retry passes none.
void SaveManagerBase::RetrySyncLater() {
    if (Util::TimeManager::GetElapsedRealtime() - syncFirstRequested + TrySyncIntervalMillis >
        AuthorizationTimeoutMillis) {
        DebugLog("Giving up attempt to synchronize (timed out.)");
        NotifySyncResultListeners(SyncResult::Error, syncListeners);
        return;
    }
    Util::ThreadingUtil::Instance().RunOnMotorMainThread(
        Base::Action(this, [this] { Synchronize(true, false, false, {}); }),
        static_cast<float>(TrySyncIntervalMillis) / 1000);
}

void SaveManagerBase::BackingSucceeded(SaveBacking& /*sender*/) {
    ReceiveSyncEvent({true});
}

void SaveManagerBase::BackingFailed(SaveBacking& /*sender*/) {
    ReceiveSyncEvent({false});
}

// The event is queued first, whatever the thread. From another thread the queue is then run on the
// main one; on the main thread it is run at once, unless the backing is still inside its
// Synchronize call, in which case our Synchronize runs it afterwards.
void SaveManagerBase::ReceiveSyncEvent(SyncEvent event) {
    {
        const std::scoped_lock lock(eventsMutex);
        pendingSyncEvents.push_back(event);
    }
    Util::ThreadingUtil& threads = Util::ThreadingUtil::Instance();
    if (!threads.IsMainThread())
        threads.RunOnMotorMainThread(Base::Action(this, &SaveManagerBase::RunSyncEvents));
    else if (!insideBackingSync)
        RunSyncEvents();
}

void SaveManagerBase::RunSyncEvents() {
    std::vector<SyncEvent> events;
    {
        const std::scoped_lock lock(eventsMutex);
        // Taken out under the lock but handled without it: handling an event may start a
        // synchronisation that comes back here, and locking the same mutex twice on one thread is
        // not allowed. An empty queue is normal when an earlier call has already handled the
        // event.
        events = std::exchange(pendingSyncEvents, {});
    }
    for (const SyncEvent& event : events) {
        if (event.Succeeded)
            SyncSucceeded(false);
        else
            SyncFailed();
    }
}

// Clears syncInProgress first, so that a listener can start the next synchronisation, and reloads
// before telling the listeners, so that they find the resulting game in place. recovered makes the
// stored game replace the current one without a comparison.
void SaveManagerBase::SyncSucceeded(bool recovered) {
    DebugLog("SyncSucceeded");
    syncInProgress = false;
    hasUnsynchronizedData = false;
    SetLastSync(Base::DateTime::Now());
    std::unique_ptr<AbstractSaveGame> saveGame;
    std::shared_ptr<AbstractMainData> mainData;
    const Error error = LoadData(saveGame, mainData);
    LoadingGame(true, recovered, error, std::move(saveGame), mainData);
    NotifySyncResultListeners(SyncResult::Success, syncListeners);
    if (resyncRequested) {
        DebugLog("Starting another sync because a resync was requested");
        // Cleared before the new round, or each success would start another.
        resyncRequested = false;
        // Appended rather than swapped: a listener may have begun a synchronisation already, whose listeners are in
        // the current list, and which then serves the queued ones too.
        std::vector<SyncListener> queued = std::exchange(nextSyncListeners, {});
        std::ranges::move(queued, std::back_inserter(syncListeners));
        Synchronize(false, false, false, {});
    }
}

// A synchronisation cancelled to ask the player is told apart from a real failure by the open
// conflict with no answer yet. Both lists are answered, as no further round is started here. Only
// a real failure makes the provider check its token.
void SaveManagerBase::SyncFailed() {
    DebugLog("SyncFailed ()");
    syncInProgress = false;
    bool waitingForPlayer = false;
    {
        // ChooseResolution may write these on the backing's thread.
        const std::scoped_lock lock(conflictMutex);
        waitingForPlayer = conflicted && nextConflictResolution.Type == ConflictResolutionType::Cancel;
    }
    if (waitingForPlayer) {
        NotifySyncResultListeners(SyncResult::Conflict, syncListeners);
        NotifySyncResultListeners(SyncResult::Conflict, nextSyncListeners);
        return;
    }
    NotifySyncResultListeners(SyncResult::Failed, syncListeners);
    NotifySyncResultListeners(SyncResult::Failed, nextSyncListeners);
    if (IdentityProvider* current = provider.Get())
        current->ValidateToken();
}

void SaveManagerBase::NotifySyncResultListeners(SyncResult result, std::vector<SyncListener>& listeners) {
    // Taken out first: a listener may ask for the next synchronisation.
    const std::vector<SyncListener> called = std::exchange(listeners, {});
    for (const SyncListener& listener : called)
        Motor::Log::Guard([&] { Tell(listener, result); });
}

// An empty listener is allowed, and many calls here pass one.
void SaveManagerBase::Tell(const SyncListener& listener, SyncResult result) {
    if (listener)
        listener(result);
}

// Goes through all that follows a successful synchronisation, including the new last-sync time and
// the listeners, without asking the backing to synchronise.
void SaveManagerBase::LoadDataForTest() {
    SyncSucceeded(false);
}

// Conflicts.

SaveManagerBase::ConflictSide SaveManagerBase::LoadConflictSide(const std::optional<std::string>& record) {
    ConflictSide side;
    side.Status = LoadMainRecord(record, side.Data);
    // A record that loads but is not valid must not replace one that is.
    if (side.Status.Code == ErrorCode::NoError)
        side.Status = LoadSaveGameFromMainData(side.Data, side.Game);
    return side;
}

// May run on the backing's thread, so it works on games of its own made from the two records and
// leaves the current game alone. A missing or unreadable side loses to the other; if both are
// missing or both unreadable, the remote one is taken. When both load, ChooseResolution decides.
ConflictResolution SaveManagerBase::HandleConflict(const std::optional<std::string>& localRecord,
                                                   const std::optional<std::string>& remoteRecord,
                                                   const std::string& conflictKey) {
    using enum ErrorCode;
    ConflictSide local = LoadConflictSide(localRecord);
    if (local.Status.Code == NoData)
        return ConflictResolution::RemoteResolution();
    ConflictSide remote = LoadConflictSide(remoteRecord);
    if (remote.Status.Code == NoData)
        return ConflictResolution::LocalResolution();
    // Tested before the general failures, since IncompatibleData is one too and the other side
    // would then win over a record from a newer app. Cancelling picks neither.
    if (local.Status.Code == IncompatibleData || remote.Status.Code == IncompatibleData) {
        const Error incompatible = local.Status.Code == IncompatibleData ? local.Status : remote.Status;
        QueueForMainThread(Base::Action(this, [this, incompatible] { ReportIncompatibleVersionError(incompatible); }));
        DebugLog("Aborting sync due to version error");
        return ConflictResolution::CancelResolution();
    }
    const bool localFailed = local.Status.Code != NoError;
    const bool remoteFailed = remote.Status.Code != NoError;
    if (localFailed && remoteFailed)
        return ConflictResolution::RemoteResolution();
    if (localFailed) {
        // The text is copied into the action, because local is gone by the time the main thread
        // runs it.
        QueueForMainThread(Base::Action(this, [this, text = FriendlyText(local.Status)] {
            DisplayMessage(Message::ErrorLoadingConflictLocalData, {text});
        }));
        return ConflictResolution::RemoteResolution();
    }
    if (remoteFailed) {
        QueueForMainThread(Base::Action(this, [this, text = FriendlyText(remote.Status)] {
            DisplayMessage(Message::ErrorLoadingConflictRemoteData, {text});
        }));
        return ConflictResolution::LocalResolution();
    }
    return ChooseResolution(local, remote, conflictKey);
}

// Tries the cheapest answer first: a side with nothing of its own that cannot be merged loses, and
// if both are like that the remote one wins. Next comes the player, if the game says the choice
// needs one, and otherwise the automatic rule. Whoever wins, the loser is merged into it.
ConflictResolution SaveManagerBase::ChooseResolution(ConflictSide& local, ConflictSide& remote,
                                                     const std::string& conflictKey) {
    ConflictResolutionType chosen{};
    if (IsNonmergeableAbstractDataTrivial(*local.Data)) {
        chosen = ConflictResolutionType::Remote;
    } else if (IsNonmergeableAbstractDataTrivial(*remote.Data)) {
        chosen = ConflictResolutionType::Local;
    } else if (ConflictResolutionOfDataRequiresUserAction(*local.Data, *remote.Data)) {
        std::unique_lock lock(conflictMutex);
        conflicted = true;
        // An answer counts only for the conflict it was given for. The first time key 7 comes up
        // there is no answer, so the player is asked and the result is Cancel. Resolve then stores
        // the choice with key 7, the next synchronisation arrives with the same key, and this test
        // lets the choice through.
        if (conflictKey != resolvedConflictKey) {
            nextConflictResolution = ConflictResolution::CancelResolution();
            conflictManuallyResolved = false;
        }
        chosen = nextConflictResolution.Type;
        if (chosen != ConflictResolutionType::Local && chosen != ConflictResolutionType::Remote) {
            lock.unlock();
            // Each side shows what it would be with the other's account and ledger taken in.
            local.Game->Merge(*remote.Data);
            remote.Game->Merge(*local.Data);
            QueueForMainThread(
                Base::Action(this, [this, localData = local.Data, remoteData = remote.Data, conflictKey] {
                    PresentAbstractConflictToUser(localData, remoteData, conflictKey);
                }));
            DebugLog("Aborting sync to wait for user input on conflict resolution");
            return ConflictResolution::CancelResolution();
        }
    } else {
        chosen = AutomaticAbstractResolution(*local.Data, *remote.Data).Type;
    }
    return chosen == ConflictResolutionType::Local ? MergeInto(local, remote) : MergeInto(remote, local);
}

ConflictResolution SaveManagerBase::MergeInto(ConflictSide& winner, const ConflictSide& loser) {
    bool manual = false;
    {
        const std::scoped_lock lock(conflictMutex);
        // The stored answer is used up here, so a later conflict with the same key asks again.
        nextConflictResolution = ConflictResolution::CancelResolution();
        manual = conflictManuallyResolved;
    }
    winner.Game->PrepareForMerge(manual);
    winner.Game->Merge(*loser.Data);
    winner.Game->FinishMerge();
    {
        // The player's choice answered this conflict only.
        const std::scoped_lock lock(conflictMutex);
        conflictManuallyResolved = false;
    }
    try {
        // The merge went into winner.Game, but the record is written from winner.Data. This relies
        // on the game keeping its state in the data it was made from.
        winner.Data->ClearBytesForMerge();
        return ConflictResolution::ResolutionWithValue(SaveRecordOfGame(*winner.Data));
    } catch (const std::exception& failure) {
        Motor::Log::Error("Unable to produce new record when merging data.");
        Motor::Log::Exception(failure);
        // Cancelling is better than handing back one side without the other's share.
        return ConflictResolution::CancelResolution();
    }
}

void SaveManagerBase::QueueForMainThread(Base::Action action) {
    Util::ThreadingUtil::Instance().RunOnMotorMainThread(std::move(action));
}

// Stores the choice and leaves applying it to the synchronisation it starts, where
// ChooseResolution picks it up. resolveKey must be the key the conflict was presented with, or the
// choice is dropped. If a synchronisation is already running, the listener hears Error.
void SaveManagerBase::Resolve(bool useRemoteData, const std::string& resolveKey, bool manualResolution,
                              SyncListener resultListener) {
    {
        // One lock for all three, so that the backing's thread cannot see the new key with the old
        // choice.
        const std::scoped_lock lock(conflictMutex);
        nextConflictResolution =
            useRemoteData ? ConflictResolution::RemoteResolution() : ConflictResolution::LocalResolution();
        resolvedConflictKey = resolveKey;
        conflictManuallyResolved = manualResolution;
    }
    Synchronize(false, false, false, std::move(resultListener));
}

// Shows the stored record as both sides, so choosing either gives the same game. If the record
// cannot be loaded, mainData is null and nothing is shown.
void SaveManagerBase::TriggerFakeUserRequiredConflict() {
    std::unique_ptr<AbstractSaveGame> saveGame;
    std::shared_ptr<AbstractMainData> mainData;
    LoadData(saveGame, mainData);
    if (mainData)
        PresentAbstractConflictToUser(mainData, mainData, "0");
}

}  // namespace Zarel::Saving
