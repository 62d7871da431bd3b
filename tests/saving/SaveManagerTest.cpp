/*
 * Runs the sample save manager over real local files and over a backing whose answers are
 * scripted, and checks what is stored, loaded, merged or refused. Records built by the helpers are
 * planted in the store or handed over as sides of a conflict; SaveData writes the current game to
 * the backing, and the end of a synchronisation makes the manager weigh the stored record against
 * the game in memory. Work put off to the main thread shows up after the world has stepped. A
 * restart ends the running app, so a new launch must follow it and references from the earlier
 * launch must not be used again.
 */
#include "base/Errors.h"
#include "base/io/Files.h"
#include "config/store/StoreItemDatabase.h"
#include "engine/core/Engine.h"
#include "engine/preferences/Preferences.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/threading/ThreadingUtil.h"
#include "saving/backings/LocalFileSaveBacking.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "support/base/FailingWrites.h"
#include "support/engine/World.h"
#include "support/saving/SampleGame.h"
#include "support/saving/SampleSync.h"

#include <gmock/gmock.h>

#include <thread>

namespace Zarel::Saving {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::SampleSaveManager;

/// The balances and counts that a player sees.
std::vector<int> Holdings(Testing::SampleSaveGame& game) {
    return {game.Currency().Basic().Balance(), game.Currency().Premium().Balance(), game.Inventory()["hint"],
            game.GameData().HandsPlayed};
}

/// A backing whose answers the test sets.
struct ScriptedBacking final : SaveBacking {
    // No value means that nothing is stored, which is how a first launch looks.
    std::optional<std::string> Stored;
    // False at first, so a synchronisation that is asked for cannot begin until the test sets
    // this.
    bool Syncable = false;
    bool Unsynchronized = false;
    bool IsSupported = true;
    bool AnswerFromThread = false;  ///< Each synchronisation succeeds on another thread before it returns.
    // Holds 0 or 1, not a true count: adding a second provider leaves it at 1, and removing one
    // sets it to 0.
    int Providers = 0;
    int Syncs = 0;

    void RemoveIdentityProvider(IdentityProvider&) override { Providers = 0; }
    void AddIdentityProvider(IdentityProvider&) override { Providers = 1; }
    int ProviderCount() const override { return Providers; }
    void WipeData() override { Stored.reset(); }
    std::optional<std::string> GetData() override { return Stored; }
    bool PutData(std::string_view toWrite) override {
        // The view is copied because the text behind it need not outlive the call.
        Stored = std::string(toWrite);
        return true;
    }
    bool CanSync() const override { return Syncable; }
    // Counts the request and leaves it open; the test ends it with Succeed or Fail.
    void Synchronize(bool) override {
        ++Syncs;
        // The join means that the success has been raised, from a thread other than the caller's,
        // before this returns.
        if (AnswerFromThread)
            std::thread([this] { Succeed(); }).join();
    }
    bool HasUnsynchronizedData() const override { return Unsynchronized; }
    bool Supported() const override { return IsSupported; }
    bool SupportsSyncing() const override { return true; }

    // Raises the base's event on whatever thread calls this, which lets tests choose where the
    // answer comes from.
    void Succeed() { OnSyncSucceeded(); }
    void Fail() { OnSyncFailed(); }
};

class SaveManagerTest : public testing::Test {
protected:
    // A fixed time makes the length of a pause depend on the test's own clock steps.
    SaveManagerTest() { world.Clock().SetUtcNow(Base::DateTime(2026, 12, 29, 12, 0, 0, Base::DateTimeKind::Utc)); }

    // The configuration has to be in place before the manager is created, since creation already
    // loads a game. Calling this while a manager exists throws, so a restart must come between two
    // launches.
    SampleSaveManager& Launch(std::unique_ptr<SaveBacking> backing = std::make_unique<LocalFileSaveBacking>(),
                              int version = SampleSaveManager::Version) {
        Testing::UseSampleConfiguration();
        return SampleSaveManager::Create(std::move(backing), version);
    }

    ScriptedBacking& LaunchScripted(std::optional<std::string> stored = {}) {
        auto backing = std::make_unique<ScriptedBacking>();
        backing->Stored = std::move(stored);
        // The reference is taken before the move. Moving the pointer does not move the object, so
        // the test can go on scripting the backing that the manager now owns.
        ScriptedBacking& held = *backing;
        manager = &Launch(std::move(backing));
        return held;
    }

    /// A record of a game that has played these hands.
    static std::string RecordOf(int hands, int minAppVersion = 10000, std::string account = "") {
        // An account fills all three identity fields, and the display name is Ada whatever the ID
        // is. A record for bob therefore also carries the name Ada.
        Testing::SampleSaveGame game;
        game.GameData().HandsPlayed = hands;
        game.Identity().ID = account;
        game.Identity().Provider = account.empty() ? "" : "sample";
        game.Identity().IdentityName = account.empty() ? "" : "Ada";
        return SaveRecordFormat().SaveRecord(*game.ToMainData(Metadata(minAppVersion, minAppVersion)));
    }

    // Where the local backing keeps the game. Tests plant a record here before a launch or compare
    // the text afterwards.
    std::filesystem::path File() const { return world.DataDirectory() / "FakeCognito/Main/Main"; }

    Testing::World world{&Testing::RegisterSampleGame};
    // Set by LaunchScripted alone; tests that call Launch keep the reference it returns.
    SampleSaveManager* manager = nullptr;
};

TEST_F(SaveManagerTest, EarningBuyingRedeemingPausingAndRestartingKeepTheBalances) {
    SampleSaveManager* saves = &Launch();
    EXPECT_EQ(saves->LoadedGames, 0) << "nothing was stored";
    EXPECT_TRUE(saves->Shown.empty());
    // The refused second launch must leave the first manager in place, which the next line checks.
    EXPECT_THROW(Launch(), Base::InvalidOperationError);
    EXPECT_EQ(AbstractSaveManager::AbstractInstance(), saves);

    Testing::SampleSaveGame& game = saves->CurrentSaveGame();
    game.Currency().Basic().AwardInGame(200, "hand");
    game.GameData().HandsPlayed = 3;
    Config::ConfigurationFile::Instance()->Store->Get("hints")->Purchase(&game, "shop", 3, nullptr);
    Util::Oskarn::Instance().OnHandleURL(std::string(Testing::SampleRedeemer::Prefix) + "WELCOME");
    // The order is basic, premium, hints, hands. The 3 at the end is the count set above; the
    // others are what is left after the award, the purchase and the redemption.
    const std::vector<int> before = Holdings(game);
    EXPECT_THAT(before, ElementsAre(150, 5, 8, 3));

    // A redemption saves at once, and so does a pause; a killed app keeps what they wrote.
    Motor::Engine::Instance().SetPaused(true);
    Motor::Engine::Instance().SetPaused(false);
    // A killed app gets no chance to save on its way out, so what comes back must have been
    // written before.
    world.Restart(Testing::World::Ending::Killed);
    saves = &Launch();
    EXPECT_EQ(saves->LoadedGames, 1);
    EXPECT_EQ(Holdings(saves->CurrentSaveGame()), before);

    // This award is followed by no pause or redemption, so the 151, one more than the 150 before,
    // can come only from the save made on quitting.
    saves->CurrentSaveGame().Currency().Basic().AwardInGame(1, "hand");
    world.Restart();
    EXPECT_EQ(Launch().CurrentSaveGame().Currency().Basic().Balance(), 151) << "quitting saves";
}

TEST_F(SaveManagerTest, AWriteThatFailsAtAnyStepLeavesTheOldSaveAndSaysSo) {
    SampleSaveManager& saves = Launch();
    // The flags ask, in order, for a synchronisation afterwards, for a save even if nothing
    // changed, and for waiting until the synchronisation has ended. The last argument is the
    // listener for its result.
    ASSERT_EQ(saves.SaveData(false, true, false, {}), SaveResult::Success);
    const std::string old = Base::ReadTextFile(File());
    saves.CurrentSaveGame().GameData().HandsPlayed = 7;
    int failures = 0;
    // The loop has no upper bound: it makes the write fail one step later each round and ends when
    // the chosen step lies past the last one, so that the write goes through.
    for (int step = 1;; ++step) {
        auto& disk = Testing::FailingWrites::FromStep(step);
        // The save is not forced, so a failed one must leave the game marked as changed. Otherwise
        // the next round would find nothing to do.
        const SaveResult result = saves.SaveData(false, false, false, {});
        disk.Recover();
        // The disk has recovered by now, so the file is read as it really is, and the reported
        // result has to agree with it.
        const bool stored = Base::ReadTextFile(File()) != old;
        EXPECT_EQ(result, stored ? SaveResult::Success : SaveResult::Error) << step;
        world.TakeErrors();
        if (stored)
            break;
        ++failures;
    }
    // Guards against a loop that passes without having failed anything.
    EXPECT_GE(failures, 4);
}

TEST_F(SaveManagerTest, AKilledWriteIsReadAsTheOldGameOrTheNew) {
    for (int step = 1; step <= 6; ++step) {
        {
            SampleSaveManager& saves = Launch();
            // The step also sets the hands, so the rounds cannot be confused: in round 3 the old
            // game has 3 hands and the new one 103.
            saves.CurrentSaveGame().GameData().HandsPlayed = step;
            ASSERT_EQ(saves.SaveData(false, false, false, {}), SaveResult::Success);
            saves.CurrentSaveGame().GameData().HandsPlayed = step + 100;
            // The disk is left failing, and the app is killed in that state, so no later save can
            // repair the file.
            Testing::FailingWrites::FromStep(step);
            saves.SaveData(false, false, false, {});
        }
        world.Restart(Testing::World::Ending::Killed);
        // Drops the errors of the failed write, so that the check below sees just those of reading
        // the file back.
        world.TakeErrors();
        const int hands = Launch().CurrentSaveGame().GameData().HandsPlayed;
        EXPECT_THAT(hands, testing::AnyOf(step, step + 100)) << step;
        EXPECT_THAT(world.TakeErrors(), ElementsAre()) << step;
        // Killing again keeps this launch from saving on quit before the next round starts.
        world.Restart(Testing::World::Ending::Killed);
    }
}

TEST_F(SaveManagerTest, ARecordOfANewerAppStaysUntouchedThroughPauseAndQuit) {
    // The first record asks for version 10203, shown as 1.2.3. The second keeps its content but
    // has its first four characters replaced, and the 05 among them is what the message names. The
    // explicit strings give both pairs one type, which the list needs.
    for (const auto& [record, version] : {std::pair{RecordOf(2, 10203), std::string("1.2.3")},
                                          std::pair{"Mk05" + RecordOf(2).substr(4), std::string("05")}}) {
        Base::WriteFileAtomically(File(), record);
        // The app runs as 10202, one below what the first record asks for.
        SampleSaveManager& saves = Launch(std::make_unique<LocalFileSaveBacking>(), 10202);
        EXPECT_THAT(saves.Shown, ElementsAre("Upgrade Required: You must be running at least version " + version +
                                             " to load this game."));
        EXPECT_EQ(saves.CurrentSaveGame().GameData().HandsPlayed, 0) << "a new game in its place";
        // Even a forced save is refused; otherwise the new game in memory would overwrite the
        // record.
        EXPECT_EQ(saves.SaveData(false, true, false, {}), SaveResult::Error);
        Motor::Engine::Instance().SetPaused(true);
        Motor::Engine::Instance().SetPaused(false);
        // A normal quit, which usually saves, has to leave the file exactly as it was too.
        world.Restart();
        EXPECT_EQ(Base::ReadTextFile(File()), record);
        world.TakeErrors();
    }
}

TEST_F(SaveManagerTest, AnUnreadableRecordIsReportedAndReplacedByANewGame) {
    std::string record = RecordOf(4);
    // An A becomes a B and anything else becomes an A, so the record is certain to differ from the
    // good one.
    record[20] = record[20] == 'A' ? 'B' : 'A';
    ScriptedBacking& backing = LaunchScripted(record);
    EXPECT_THAT(manager->Shown, ElementsAre("Error Loading Game: Game progress will be lost. (corrupt data)"));
    EXPECT_EQ(manager->CurrentSaveGame().GameData().HandsPlayed, 0);
    EXPECT_EQ(manager->LoadedGames, 0);
    world.TakeErrors();

    // What could not be read is no fault of the backing, which stays.
    EXPECT_EQ(&manager->Backing(), &backing);
}

TEST_F(SaveManagerTest, SavesOnlyWhatHasChangedUnlessForced) {
    ScriptedBacking& backing = LaunchScripted();
    // Both saves succeed without a change in between, because the game has not been through a
    // synchronisation yet.
    EXPECT_EQ(manager->SaveData(false, false, false, {}), SaveResult::Success);
    EXPECT_EQ(manager->SaveData(false, false, false, {}), SaveResult::Success) << "not yet synchronised";
    backing.Syncable = true;
    manager->CurrentSaveGame().GameData().HandsPlayed = 2;
    manager->SaveData(true, false, false, {});
    backing.Stored = RecordOf(1);  // What the other side had: this game keeps its own, which the store no longer holds.
    backing.Succeed();
    EXPECT_EQ(manager->CurrentSaveGame().GameData().HandsPlayed, 2);
    // The store holds the other side's game with 1 hand while this game has 2, so an unforced save
    // has something to write.
    EXPECT_EQ(manager->SaveData(false, false, false, {}), SaveResult::Success);
    const std::string ours = *backing.Stored;
    EXPECT_EQ(Testing::SampleSaveGame::FromRecord(ours)->GameData().HandsPlayed, 2);

    // A synchronisation that began over a better game and leaves this very game in the store leaves nothing to save.
    backing.Stored = RecordOf(3);
    // The store is changed twice around this synchronisation: it holds 3 hands when it starts and
    // this game's own record when it ends. What counts is the record found at the end.
    manager->Synchronize(false, false, {});
    backing.Stored = ours;
    backing.Succeed();
    EXPECT_EQ(manager->SaveData(false, false, false, {}), SaveResult::NotRequired);
    // The same unchanged game is written once the save is forced.
    EXPECT_EQ(manager->SaveData(false, true, false, {}), SaveResult::Success);
    EXPECT_NE(manager->LastSync(), Base::DateTime());

    // The date of the last synchronisation survives a restart in two integers.
    const std::int64_t ticks = manager->LastSync().Ticks();
    // The low 32 bits of the ticks are kept in lastSync2 as a signed integer, the high ones in
    // lastSync1.
    EXPECT_EQ(Motor::Preferences::GetInt("lastSync2"), static_cast<int>(static_cast<std::uint32_t>(ticks)));
    Motor::Preferences::SetInt("lastSync1", 0);
    // With a high half of 0, a low half of -1 must read back as 0xFFFFFFFF, which is 4294967295.
    // Widening it with its sign would give -1 instead.
    Motor::Preferences::SetInt("lastSync2", -1);
    world.Restart();
    EXPECT_EQ(Launch().LastSync().Ticks(), 4294967295);
}

TEST_F(SaveManagerTest, AQuitRightAfterASyncThatKeptTheGameStoresItWithWhatItTookIn) {
    struct Case {
        const char* Name;
        bool GiftAlreadyHere;
    };
    // The other device's game: fewer hands, its account and a gift.
    const std::string theirs = [] {
        Testing::SampleSaveGame other;
        other.GameData().HandsPlayed = 1;
        other.Identity() = {"sample", "ada", "Ada"};
        other.Transactions().AddTransaction(
            std::make_shared<TransactionData>(other, "gift", Base::DateTime(2026, 1, 1)));
        return other.Record();
    }();
    for (const Case& sync :
         {Case{"the other side brings a gift", false}, Case{"the other side brings nothing new", true}}) {
        SCOPED_TRACE(sync.Name);
        // In the second case the game starts from the other side's own record, so the gift and the
        // account are present before the synchronisation.
        ScriptedBacking& backing = LaunchScripted(sync.GiftAlreadyHere ? std::optional(theirs) : std::nullopt);
        backing.Syncable = true;
        // Five hands against one: the game in memory wins, and what is left to take from the other
        // side is its ledger and account.
        manager->CurrentSaveGame().GameData().HandsPlayed = 5;
        manager->SaveData(true, false, false, {});
        backing.Stored = theirs;  // The synchronisation leaves the other side's record, which this game outplays.
        backing.Succeed();
        ASSERT_EQ(manager->CurrentSaveGame().GameData().HandsPlayed, 5);

        // Shutdown is called directly rather than through a restart, so that the backing is still
        // there to be looked at.
        Util::Oskarn::Instance().OnShutdown();
        const auto stored = Testing::SampleSaveGame::FromRecord(*backing.Stored);
        EXPECT_EQ(stored->GameData().HandsPlayed, 5);
        // The count is one in both cases: the gift is taken in when it is new and not doubled when
        // it was already here.
        EXPECT_EQ(stored->Transactions().Count(), 1);
        EXPECT_EQ(stored->Identity().ID, "ada");
        world.Restart();
    }
}

TEST_F(SaveManagerTest, AnUnsupportedBackingGivesWayToTheLocalFile) {
    auto backing = std::make_unique<ScriptedBacking>();
    backing->IsSupported = false;
    SampleSaveManager& saves = Launch(std::move(backing));
    // The cast gives null for another kind of backing, so this shows that the manager swapped in
    // the local file while it was being created.
    EXPECT_NE(dynamic_cast<LocalFileSaveBacking*>(&saves.Backing()), nullptr);
}

TEST_F(SaveManagerTest, SynchronisationsQueueRetryAndReportToEachListener) {
    ScriptedBacking& backing = LaunchScripted();
    std::vector<std::string> heard;
    // Makes listeners that write down their name and the result as a number. In this test 0
    // follows a success, 2 a failure, and 3 a synchronisation that was refused or given up.
    const auto listener = [&heard](std::string name) {
        return SyncListener([&heard, name](SyncResult result) {
            heard.push_back(name + " " + std::to_string(static_cast<int>(result)));
        });
    };

    // Until the backing can synchronise it is tried every quarter second, and given up after eight.
    manager->Synchronize(false, false, listener("waited"));
    // 7.6 seconds is still within the eight, and the half second after it makes 8.1 and passes
    // them.
    world.StepFor(7.6f);
    EXPECT_TRUE(heard.empty());
    world.StepFor(0.5f);
    EXPECT_THAT(heard, ElementsAre("waited 3"));
    heard.clear();

    backing.Syncable = true;
    // The first save starts a synchronisation and the second waits behind it, while the bare
    // request after them is turned down at once because one is already running.
    manager->SaveData(true, false, false, listener("first"));
    manager->SaveData(true, false, false, listener("second"));
    manager->Synchronize(false, false, listener("refused"));
    EXPECT_THAT(heard, ElementsAre("refused 3"));
    backing.Succeed();
    EXPECT_THAT(heard, ElementsAre("refused 3", "first 0"));
    EXPECT_EQ(backing.Syncs, 2) << "the second began at once";
    backing.Fail();
    EXPECT_THAT(heard, ElementsAre("refused 3", "first 0", "second 2"));

    // A listener may ask for the next synchronisation; it joins that one's listeners, not the list being called.
    manager->Synchronize(false, false,
                         SyncListener([&](SyncResult) { manager->Synchronize(false, false, listener("again")); }));
    // The first success ends the outer synchronisation, whose listener starts another. The second
    // success ends that one, so the name is heard once.
    backing.Succeed();
    backing.Succeed();
    EXPECT_THAT(heard, ElementsAre("refused 3", "first 0", "second 2", "again 0"));
}

TEST_F(SaveManagerTest, AListenerThatSynchronisesDoesNotStrandTheQueuedListeners) {
    ScriptedBacking& backing = LaunchScripted();
    backing.Syncable = true;
    std::vector<std::string> heard;
    const auto listener = [&heard](std::string name) {
        return SyncListener([&heard, name](SyncResult result) {
            heard.push_back(name + " " + std::to_string(static_cast<int>(result)));
        });
    };

    // The first listener starts a synchronisation of its own while a save waits for the next one; both of the later
    // listeners hear the end of that one.
    manager->Synchronize(false, false,
                         SyncListener([&](SyncResult) { manager->Synchronize(false, false, listener("again")); }));
    // A synchronisation is running, so this save's listener is queued for the next.
    manager->SaveData(true, true, false, listener("queued"));
    backing.Succeed();
    // Two, not three: the queued listener joins the synchronisation that the first listener began,
    // instead of starting one more or being left without an answer.
    EXPECT_EQ(backing.Syncs, 2);
    backing.Succeed();
    EXPECT_THAT(heard, testing::UnorderedElementsAre("again 0", "queued 0"));
    EXPECT_FALSE(manager->SyncInProgress());
}

TEST_F(SaveManagerTest, ResolvesConflictsByTheRulesAndTellsOfTheSideThatIsLost) {
    LaunchScripted();
    const std::string two = RecordOf(2);
    std::string corrupt = RecordOf(5);
    corrupt[20] = corrupt[20] == 'A' ? 'B' : 'A';
    using enum ConflictResolutionType;
    // The arguments are the local record, the remote one and the conflict's key. A side that is
    // missing loses to one that is there.
    EXPECT_EQ(manager->HandleConflict({}, two, "1").Type, Remote);
    EXPECT_EQ(manager->HandleConflict(two, {}, "1").Type, Local);
    // With nothing readable on either side the remote record is taken, and no new data is made.
    EXPECT_EQ(manager->HandleConflict(corrupt, corrupt, "1").Type, Remote);
    EXPECT_EQ(manager->HandleConflict(corrupt, two, "1").Type, Remote);
    EXPECT_EQ(manager->HandleConflict(two, corrupt, "1").Type, Local);
    EXPECT_TRUE(manager->Shown.empty()) << "shown on the main thread, in the next pump";
    world.Step();
    // Three of the calls met a corrupt side, yet exactly two messages come, in the order in which
    // the sides were lost.
    EXPECT_THAT(manager->Shown, ElementsAre(HasSubstr("Error in local data"), HasSubstr("Error in remote data")));
    world.TakeErrors();

    // A record that needs a newer app cancels, and stops saving.
    EXPECT_EQ(manager->HandleConflict(two, RecordOf(1, 20000), "1").Type, Cancel);
    world.Step();
    // Checked after a step, as the messages are.
    EXPECT_TRUE(manager->SavingDisabled());
}

/// A record whose game has earned in a currency that does not exist: it reads back, and fails validation.
std::string InvalidRecord(int hands) {
    // The record is built from a sound game, then the text of its game part is changed and the
    // whole is written out again. That way the record can be read and the fault lies in its
    // content.
    Testing::SampleSaveGame game;
    game.GameData().HandsPlayed = hands;
    const auto data = game.ToMainData(Metadata(10000, 10000));
    std::string json(Base::AsText(data->GameBytes()));
    const std::size_t key = json.find("\"Key\":0");
    // An expectation that returns at once cannot be used in a function with a result, so this one
    // only reports. The replace below would then throw for the position that was not found.
    EXPECT_NE(key, std::string::npos) << json;
    // The pattern and its replacement are both seven characters long, so just the digit changes.
    json.replace(key, 7, "\"Key\":7");
    const Testing::SampleMainData invalid(data->IdentityBytes(), data->MetaBytes(), Base::ToBytes(json),
                                          data->TransactionBytes());
    return SaveRecordFormat().SaveRecord(invalid);
}

TEST_F(SaveManagerTest, AnInvalidRecordNeverWinsAConflictAndIsNeverRecovered) {
    LaunchScripted(RecordOf(1));
    const std::string invalid = InvalidRecord(9);
    // The invalid side has 9 hands against 3 and would win on play alone; validity is judged
    // first, whichever side it is on.
    EXPECT_EQ(manager->HandleConflict(RecordOf(3), invalid, "1").Type, ConflictResolutionType::Local);
    EXPECT_EQ(manager->HandleConflict(invalid, RecordOf(3), "1").Type, ConflictResolutionType::Remote);
    // The flag that lets support's data replace the game does not get it past validation.
    EXPECT_EQ(manager->LoadRecoveryData(invalid, true).Code, ErrorCode::ValidationError);
    EXPECT_FALSE(manager->HasWaitingRecoveryData());
    world.Step();
    // One message for each of the two conflicts.
    EXPECT_EQ(manager->Shown.size(), 2U);
    world.TakeErrors();
}

TEST_F(SaveManagerTest, ATrivialSideLosesAndTheWinnerTakesInItsLedger) {
    LaunchScripted();
    // No hands played makes this game the losing side, although it carries a gift and an account
    // that must not be lost with it.
    Testing::SampleSaveGame trivial;
    trivial.Transactions().AddTransaction(
        std::make_shared<TransactionData>(trivial, "gift", Base::DateTime(2026, 1, 1)));
    trivial.Identity() = {"sample", "ada", "Ada"};
    const std::string local = SaveRecordFormat().SaveRecord(*trivial.ToMainData(Metadata(10000, 10000)));
    const ConflictResolution resolution = manager->HandleConflict(local, RecordOf(4), "1");
    // The remote game wins but is changed by what it takes in, so the answer is new data rather
    // than plain Remote.
    ASSERT_EQ(resolution.Type, ConflictResolutionType::NewData);
    const auto merged = Testing::SampleSaveGame::FromRecord(*resolution.NewData);
    EXPECT_EQ(merged->GameData().HandsPlayed, 4);
    EXPECT_EQ(merged->Transactions().Count(), 1);
    EXPECT_EQ(merged->Identity().ID, "ada");

    // A winner that is linked keeps its own account, and still takes in the other's ledger.
    trivial.Identity() = {"sample", "bob", "Bob"};
    // The sides are swapped as well: the trivial game is now the remote one, linked to bob, and
    // the winner is linked to ada.
    const ConflictResolution kept = manager->HandleConflict(
        RecordOf(4, 10000, "ada"), SaveRecordFormat().SaveRecord(*trivial.ToMainData(Metadata(10000, 10000))), "1");
    ASSERT_EQ(kept.Type, ConflictResolutionType::NewData);
    const auto linked = Testing::SampleSaveGame::FromRecord(*kept.NewData);
    EXPECT_EQ(linked->Identity(), (IdentityData{"sample", "ada", "Ada"}));
    EXPECT_EQ(linked->Transactions().Count(), 1);
}

TEST_F(SaveManagerTest, TheConflictScreenCanBeShownWithTheStoredGameOnBothSides) {
    LaunchScripted(RecordOf(4));
    manager->TriggerFakeUserRequiredConflict();
    ASSERT_EQ(manager->Presented.size(), 1U);
    EXPECT_EQ(manager->Presented[0].Key, "0");
    EXPECT_EQ(manager->Presented[0].Local, manager->Presented[0].Remote);
    EXPECT_EQ(manager->Presented[0].Local->GameData()->HandsPlayed, 4);
    // Showing the screen this way opens no real conflict, so saving is not blocked.
    EXPECT_FALSE(manager->Conflicted());
}

TEST_F(SaveManagerTest, AConflictForThePlayerWaitsForTheAnswerToItsOwnKey) {
    ScriptedBacking& backing = LaunchScripted();
    manager->AskPlayer = true;
    backing.Syncable = true;
    std::vector<SyncResult> heard;
    manager->Synchronize(false, false, [&heard](SyncResult result) { heard.push_back(result); });
    // Cancel here means that nothing is decided yet. The backing's failure that follows is
    // therefore reported to the listener as a conflict and not as an ordinary failure.
    EXPECT_EQ(manager->HandleConflict(RecordOf(2), RecordOf(3), "7").Type, ConflictResolutionType::Cancel);
    backing.Fail();
    EXPECT_THAT(heard, ElementsAre(SyncResult::Conflict));
    // While the conflict is open even a forced save is refused.
    EXPECT_EQ(manager->SaveData(false, true, false, {}), SaveResult::Error);
    world.Step();
    ASSERT_EQ(manager->Presented.size(), 1U);
    EXPECT_EQ(manager->Presented[0].Key, "7");

    // The answer is held under key 7 until the next conflict arrives, and is used only if that one
    // has the same key.
    manager->Resolve(true, "7", true, [&heard](SyncResult result) { heard.push_back(result); });
    // Another key is another conflict: the choice is dropped with its manual mark.
    EXPECT_EQ(manager->HandleConflict(RecordOf(2), RecordOf(3), "8").Type, ConflictResolutionType::Cancel);
    // With the player not asked, the rules settle key 9. The recorded merge is false, which shows
    // that the manual mark of the dropped answer did not linger.
    manager->AskPlayer = false;
    Testing::SampleSaveGame::TakeMerges();
    manager->HandleConflict(RecordOf(2), RecordOf(3), "9");
    EXPECT_THAT(Testing::SampleSaveGame::TakeMerges(), ElementsAre(false));
    manager->AskPlayer = true;
    manager->Resolve(true, "8", true, {});
    // Taking the merges empties the list, so the check below sees just those made by the next
    // call.
    Testing::SampleSaveGame::TakeMerges();
    const ConflictResolution chosen = manager->HandleConflict(RecordOf(2), RecordOf(3), "8");
    ASSERT_EQ(chosen.Type, ConflictResolutionType::NewData);
    EXPECT_EQ(Testing::SampleSaveGame::FromRecord(*chosen.NewData)->GameData().HandsPlayed, 3);
    EXPECT_THAT(Testing::SampleSaveGame::TakeMerges(), ElementsAre(true)) << "the merge followed the player";
    // The answer was used up by the call before, so the same key has to be asked again.
    EXPECT_EQ(manager->HandleConflict(RecordOf(2), RecordOf(3), "8").Type, ConflictResolutionType::Cancel)
        << "a choice answers one conflict";
    manager->AskPlayer = false;
    Testing::SampleSaveGame::TakeMerges();
    EXPECT_EQ(manager->HandleConflict(RecordOf(2), RecordOf(3), "8").Type, ConflictResolutionType::NewData);
    EXPECT_THAT(Testing::SampleSaveGame::TakeMerges(), ElementsAre(false)) << "the player's mark went with the choice";
    manager->AskPlayer = true;

    // Puts the chosen data in the store as a finished synchronisation would. The success then
    // closes the conflict, loads that game and allows saving again.
    backing.Stored = *chosen.NewData;
    backing.Succeed();
    EXPECT_FALSE(manager->Conflicted());
    EXPECT_EQ(manager->CurrentSaveGame().GameData().HandsPlayed, 3);
    EXPECT_EQ(manager->SaveData(false, true, false, {}), SaveResult::Success);
}

TEST_F(SaveManagerTest, SyncEventsFromAnotherThreadAreHandledOnTheMainThread) {
    ScriptedBacking& backing = LaunchScripted();
    backing.Syncable = true;
    std::vector<bool> onMain;
    manager->Synchronize(false, false,
                         [&onMain](SyncResult) { onMain.push_back(Util::ThreadingUtil::Instance().IsMainThread()); });
    backing.Stored = RecordOf(6);
    // The join makes sure that the event has been raised before the next check. The listener must
    // still be silent, since the main thread has not stepped.
    std::thread([&backing] { backing.Succeed(); }).join();
    EXPECT_TRUE(onMain.empty());
    world.Step();
    EXPECT_THAT(onMain, ElementsAre(true));
    EXPECT_EQ(manager->CurrentSaveGame().GameData().HandsPlayed, 6);
    // The stored game with 6 hands beats the new one in memory and is loaded in one reload.
    EXPECT_EQ(manager->Reloads, 1);
}

TEST_F(SaveManagerTest, AWaitingSynchronisationHandlesItsResultBeforeItReturns) {
    ScriptedBacking& backing = LaunchScripted();
    backing.Syncable = true;
    backing.AnswerFromThread = true;
    std::optional<SyncResult> result;
    // The third flag makes the save wait. The success comes from another thread, and no step of
    // the world follows, so the manager has to handle the event itself before SaveData returns.
    manager->SaveData(true, false, true, [&result](SyncResult got) { result = got; });
    EXPECT_EQ(result, SyncResult::Success);
}

// Adds two signed-out accounts and a backing that can synchronise from the start. The members are
// built before the constructor body launches the manager.
class AccountTest : public SaveManagerTest {
protected:
    AccountTest() {
        backing = &LaunchScripted();
        backing->Syncable = true;
    }

    ScriptedBacking* backing = nullptr;
    Testing::SampleAccounts ada{"ada", "Ada"};
    Testing::SampleAccounts bob{"bob", "Bob"};
};

TEST_F(AccountTest, SigningInLinksAnUnlinkedGameAndRefusesAnotherAccount) {
    manager->SetIdentityProvider(&ada);
    ada.Login(nullptr);
    // The sign-in is finished and followed within these frames; until then the game is not linked.
    world.StepFrames(2);
    EXPECT_EQ(manager->CurrentSaveGame().Identity(), (IdentityData{"sample", "ada", "Ada"}));
    EXPECT_EQ(backing->Syncs, 1) << "the first account starts a synchronisation";

    // Bob signs in without having been set as the manager's provider, so nothing happens until
    // LinkAccount is called for him.
    bob.Login(nullptr);
    world.StepFrames(2);
    std::vector<SyncResult> heard;
    manager->LinkAccount(bob, [&heard](SyncResult result) { heard.push_back(result); });
    EXPECT_THAT(heard, ElementsAre(SyncResult::Error));
    EXPECT_THAT(manager->Shown, ElementsAre("Wrong Account: Your game is linked to a different Sample Account account "
                                            "(\"Ada.\") You may only link one account to your game."));
    EXPECT_EQ(manager->CurrentSaveGame().Identity().ID, "ada");

    // Signing out is followed: the backing no longer uses the account.
    ada.Logout(nullptr);
    world.StepFrames(2);
    EXPECT_EQ(backing->Providers, 0);
    // The game is still linked to ada while nobody is signed in, which counts as a sign-in error.
    EXPECT_TRUE(manager->CheckForSigninError());
}

TEST_F(AccountTest, AnAccountThatGivesNoDisplayNameKeepsTheLinkedOne) {
    // The ID matches the linked account, so the provider is accepted. Its empty name must not
    // overwrite the stored Ada.
    Testing::SampleAccounts nameless("ada", "");
    manager->CurrentSaveGame().Identity() = {"sample", "ada", "Ada"};
    manager->SetIdentityProvider(&nameless);
    nameless.Login(nullptr);
    world.StepFrames(2);
    EXPECT_EQ(manager->CurrentSaveGame().Identity(), (IdentityData{"sample", "ada", "Ada"}));
    EXPECT_EQ(backing->Providers, 1);
}

TEST_F(AccountTest, AReplacedProviderIsNoLongerFollowed) {
    manager->SetIdentityProvider(&ada);
    manager->SetIdentityProvider(&bob);
    // Ada's sign-in comes after bob has taken her place, so it must link nothing.
    ada.Login(nullptr);
    world.StepFrames(2);
    EXPECT_TRUE(manager->CurrentSaveGame().Identity().ID.empty());
    bob.Login(nullptr);
    world.StepFrames(2);
    EXPECT_EQ(manager->CurrentSaveGame().Identity().ID, "bob");
}

TEST_F(AccountTest, AFailedRestoreIsShownAndLeavesTheGameWaitingForItsAccount) {
    // Marks the sample provider as signed in during an earlier run, which makes it try to restore
    // that session. The failure set below is what the attempt then meets.
    Motor::Preferences::SetInt("IdentityProvidersampleWasAuthenticated", 1);
    Testing::SampleAccounts returning("ada", "Ada");
    returning.Failure = IdentityProviderError::NetworkError;
    manager->CurrentSaveGame().Identity() = {"sample", "ada", "Ada"};
    manager->SetIdentityProvider(&returning);
    world.StepFrames(2);
    EXPECT_THAT(manager->Shown, ElementsAre("Sample Account Account: A network operation failed. Please check your "
                                            "internet connection and try again later."));
    EXPECT_TRUE(manager->CheckForSigninError());
}

TEST_F(AccountTest, SigningOutResetsTheGameAndDropsWaitingRecoveryData) {
    manager->SetIdentityProvider(&ada);
    ada.Login(nullptr);
    world.StepFrames(2);
    manager->CurrentSaveGame().GameData().HandsPlayed = 3;
    // A synchronisation is still running, so the recovery data waits for the next.
    ASSERT_EQ(manager->LoadRecoveryData(RecordOf(8, 10000, "ada"), false).Code, ErrorCode::NoError);
    EXPECT_TRUE(manager->HasWaitingRecoveryData());

    std::vector<int> reasons;
    // The observer has to be a trackable object; it is local, so it must outlive the reset that
    // sends the notifications.
    struct Listener : Base::Trackable {
    } listener;
    for (const char* name :
         {SampleSaveManager::DataWillReloadNotification, SampleSaveManager::DataDidReloadNotification})
        Util::NotificationCenter::DefaultCenter().AddObserver(
            &listener,
            [&reasons](const Util::Notification& note) {
                reasons.push_back(note.UserInfo->At(SampleSaveManager::DataReloadReasonKey).To<int>());
            },
            name);
    manager->SignOutAndResetGame();
    // One notice before the reload and one after it, both with the same reason.
    EXPECT_THAT(reasons, ElementsAre(1, 1));
    EXPECT_FALSE(manager->HasWaitingRecoveryData());
    EXPECT_EQ(backing->Stored, std::nullopt);
    EXPECT_EQ(manager->CurrentSaveGame().GameData().HandsPlayed, 0);
    EXPECT_TRUE(manager->CurrentSaveGame().Identity().ID.empty());
    EXPECT_EQ(manager->LastSync(), Base::DateTime());
    // The default of 7 would come back if the entry were missing, so 0 shows that it was really
    // written.
    EXPECT_EQ(Motor::Preferences::GetInt("lastSync2", 7), 0);
    world.StepFrames(2);
    EXPECT_EQ(ada.AuthenticationState(), IdentityProvider::State::NotAuthenticated);

    // The synchronisation that was running ends, and restores nothing.
    backing->Succeed();
    EXPECT_EQ(manager->CurrentSaveGame().GameData().HandsPlayed, 0);
}

TEST_F(SaveManagerTest, RecoveryDataIsCheckedAndWithoutSyncingLoadedAtOnce) {
    SampleSaveManager& saves = Launch();
    saves.CurrentSaveGame().GameData().HandsPlayed = 1;
    saves.SaveData(false, false, false, {});

    // Data linked to an account is refused while nobody is signed in. The error names Ada because
    // RecordOf gives that name to every account, even with the ID bob.
    const Error other = saves.LoadRecoveryData(RecordOf(5, 10000, "bob"), false);
    EXPECT_EQ(other.Code, ErrorCode::InvalidUser);
    EXPECT_EQ(other.UserInfo->At(Error::RequiredUserKey).ToString(), "Ada");
    EXPECT_EQ(saves.LoadRecoveryData("not a record", false).Code, ErrorCode::IncomprehensibleData);
    EXPECT_EQ(saves.LoadRecoveryData(RecordOf(5, 20000), false).Code, ErrorCode::IncompatibleData);
    world.TakeErrors();

    // Data of no account, with nobody signed in, goes through the conflict rules: the game that has played more wins.
    ASSERT_EQ(saves.LoadRecoveryData(RecordOf(5), false).Code, ErrorCode::NoError);
    EXPECT_EQ(saves.CurrentSaveGame().GameData().HandsPlayed, 5);
    // Forced, so the store is written whether or not loading the data has already saved it.
    saves.SaveData(false, true, false, {});
    EXPECT_EQ(Testing::SampleSaveGame::FromRecord(*saves.Backing().GetData())->GameData().HandsPlayed, 5);

    // Support's data replaces the game whatever it is.
    ASSERT_EQ(saves.LoadRecoveryData(RecordOf(2, 10000, "bob"), true).Code, ErrorCode::NoError);
    EXPECT_EQ(saves.CurrentSaveGame().GameData().HandsPlayed, 2);
    EXPECT_EQ(saves.CurrentSaveGame().Identity().ID, "bob");
    EXPECT_FALSE(saves.HasWaitingRecoveryData());
    world.StepFor(9);  // The synchronisations that the local file cannot make give up.
}

TEST_F(SaveManagerTest, RecoveryDataThatAsksThePlayerEndsTheConflictOnceAnswered) {
    SampleSaveManager& saves = Launch();
    saves.AskPlayer = true;
    saves.CurrentSaveGame().GameData().HandsPlayed = 1;
    ASSERT_EQ(saves.SaveData(false, false, false, {}), SaveResult::Success);
    // No error means that the data was accepted, not that it was loaded: the player has still to
    // choose.
    ASSERT_EQ(saves.LoadRecoveryData(RecordOf(5), false).Code, ErrorCode::NoError);
    world.Step();
    ASSERT_EQ(saves.Presented.size(), 1U);
    EXPECT_EQ(saves.Presented[0].Key, SampleSaveManager::RecoveryDataConflictKey);
    EXPECT_EQ(saves.SaveData(false, true, false, {}), SaveResult::Error);

    // The local file never synchronises, so the answer itself loads the data and lets the game be saved again.
    saves.Resolve(true, SampleSaveManager::RecoveryDataConflictKey, true, {});
    EXPECT_FALSE(saves.HasWaitingRecoveryData());
    EXPECT_FALSE(saves.Conflicted());
    EXPECT_EQ(saves.CurrentSaveGame().GameData().HandsPlayed, 5);
    EXPECT_EQ(saves.SaveData(false, true, false, {}), SaveResult::Success);
    // Passes the eight-second limit, so no synchronisation is left waiting when the test ends.
    world.StepFor(9);
}

TEST_F(SaveManagerTest, ALinkWaitingAtLaunchIsRedeemedByTheLoadedGameWithoutComingBackHere) {
    Base::WriteFileAtomically(File(), RecordOf(2));
    // The link is put in place before the launch, as if it had started the app, so the manager
    // finds it waiting when it is created.
    Util::Oskarn::Instance().LastHandledURL = std::string(Testing::SampleRedeemer::Prefix) + "WELCOME";
    SampleSaveManager& saves = Launch();
    EXPECT_EQ(saves.CurrentSaveGame().GameData().HandsPlayed, 2);
    // One transaction shows that the link was redeemed once, on the stored game. The single load
    // after it shows that redeeming during the launch did not load the game again.
    EXPECT_EQ(saves.CurrentSaveGame().Transactions().Count(), 1);
    EXPECT_EQ(saves.LoadedGames, 1);
}

TEST_F(SaveManagerTest, ALongPauseSynchronisesOnResume) {
    ScriptedBacking& backing = LaunchScripted();
    backing.Syncable = true;
    Motor::Engine& engine = Motor::Engine::Instance();
    engine.SetPaused(true);
    // Ends the synchronisation that the pause began, so that a later one is free to start.
    backing.Fail();
    engine.SetPaused(false);
    EXPECT_EQ(backing.Syncs, 1) << "only the pause's own";
    engine.SetPaused(true);
    backing.Fail();
    // The clock did not move during the first pause, which brought no synchronisation on resume;
    // 901 seconds bring one. The count goes from 1 to 2 with the second pause and to 3 with the
    // resume.
    world.Clock().Advance(Base::TimeSpan::FromSeconds(901));
    engine.SetPaused(false);
    EXPECT_EQ(backing.Syncs, 3) << "the second pause's, then the resume's";
}

}  // namespace
}  // namespace Zarel::Saving
