#include "saving/identity/IdentityProvider.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "saving/record/SaveRecordFormat.h"
#include "support/engine/World.h"
#include "support/saving/SampleGame.h"
#include "support/saving/SampleSync.h"

#include <gmock/gmock.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Zarel::Saving {
namespace {

using testing::ElementsAre;
using Testing::SampleSaveManager;

/// A backing whose synchronisation asks the conflict handler on a thread of its own, once it is let go: by its end
/// steps, or else by its destruction.
struct HeldBacking final : SaveBacking {
    struct Outcome {
        std::atomic<bool> Answered = false;
        std::atomic<bool> Merged = false;
    };

    std::string Local, Remote;
    std::shared_ptr<Outcome> Result = std::make_shared<Outcome>();

    ~HeldBacking() override { JoinThreads(); }

    void RemoveIdentityProvider(IdentityProvider&) override {}
    void AddIdentityProvider(IdentityProvider&) override {}
    int ProviderCount() const override { return 1; }
    void WipeData() override {}
    std::optional<std::string> GetData() override { return Local; }
    bool PutData(std::string_view) override { return true; }
    bool CanSync() const override { return true; }
    void Synchronize(bool wait) override {
        if (worker.joinable())
            return;
        worker = std::thread([this] {
            std::unique_lock lock(mutex);
            letGo.wait(lock, [this] { return released; });
            const ConflictResolution answer = ConflictHandler(Local, Remote, "1");
            Result->Merged = answer.Type == ConflictResolutionType::NewData;
            Result->Answered = true;
        });
        if (wait)
            JoinThreads();
    }
    bool HasUnsynchronizedData() const override { return true; }
    bool Supported() const override { return true; }
    bool SupportsSyncing() const override { return true; }

    void JoinThreads() override {
        {
            const std::scoped_lock lock(mutex);
            released = true;
        }
        letGo.notify_all();
        if (worker.joinable())
            worker.join();
    }

private:
    std::mutex mutex;
    std::condition_variable letGo;
    bool released = false;
    std::thread worker;
};

/// Two devices of one player, signed in to one account, whose backings synchronise on worker threads. They take turns
/// in one process: switching devices is a restart.
class TwoDevicesTest : public testing::Test {
protected:
    TwoDevicesTest() { world.Clock().SetUtcNow(Base::DateTime(2026, 12, 29, 12, 0, 0, Base::DateTimeKind::Utc)); }

    ~TwoDevicesTest() override { account.reset(); }

    /// Starts the app on the device and signs in, or restores the last session, without waiting for the sync.
    SampleSaveManager& Start(const std::shared_ptr<Testing::SampleDevice>& device, bool askPlayer = false) {
        Testing::UseSampleConfiguration("{}", R"(, {"id": "bonus", "contents": {"Basic": 10}},
                                                   {"id": "extra", "contents": {"Premium": 1}})");
        SampleSaveManager& saves =
            SampleSaveManager::Create(std::make_unique<Testing::SampleSyncBacking>(cloud, device));
        saves.AskPlayer = askPlayer;
        account.emplace("ada", "Ada");
        saves.SetIdentityProvider(&*account);
        if (account->AuthenticationState() == IdentityProvider::State::NotAuthenticated)
            account->Login(nullptr);
        return saves;
    }

    /// Starts and waits for the first synchronisation to succeed.
    SampleSaveManager& Launch(const std::shared_ptr<Testing::SampleDevice>& device) {
        SampleSaveManager& saves = Start(device);
        const Base::DateTime before = saves.LastSync();
        world.Step();  // So that the synchronisation's date differs from the last one's.
        EXPECT_TRUE(world.Await([&] { return saves.LastSync() != before; }));
        return saves;
    }

    void SaveAndSync(SampleSaveManager& saves) {
        std::optional<SyncResult> result;
        ASSERT_EQ(saves.SaveData(true, false, false, [&result](SyncResult got) { result = got; }), SaveResult::Success);
        ASSERT_TRUE(world.Await([&] { return result.has_value(); }));
        EXPECT_EQ(*result, SyncResult::Success);
    }

    /// Quitting synchronises while the account is still signed in.
    void SwitchDevice(Testing::World::Ending ending = Testing::World::Ending::Quit) {
        world.Restart(ending);
        account.reset();
    }

    static void Redeem(Testing::SampleSaveGame& game, std::string_view code) {
        game.PromoCodes().HandleCode(code, [&game](PromoCodeResult result) {
            EXPECT_EQ(result, PromoCodeResult::Success);
            game.PromoCodes().ClaimPromoCodes();
        });
    }

    /// Coins, gems, hints and hands played.
    static std::vector<int> Holdings(Testing::SampleSaveGame& game) {
        return {game.Currency().Basic().Balance(), game.Currency().Premium().Balance(), game.Inventory()["hint"],
                game.GameData().HandsPlayed};
    }

    Testing::World world{&Testing::RegisterSampleGame};
    std::shared_ptr<Testing::SampleCloud> cloud = std::make_shared<Testing::SampleCloud>();
    std::shared_ptr<Testing::SampleDevice> phone = std::make_shared<Testing::SampleDevice>();
    std::shared_ptr<Testing::SampleDevice> tablet = std::make_shared<Testing::SampleDevice>();
    std::optional<Testing::SampleAccounts> account;
};

TEST_F(TwoDevicesTest, ConflictResolveAndMergeTheirLedgersWithNothingCountedTwice) {
    {
        SampleSaveManager& saves = Launch(phone);
        Testing::SampleSaveGame& game = saves.CurrentSaveGame();
        EXPECT_EQ(game.Identity().ID, "ada") << "signing in linked the new game";
        game.Currency().Basic().AwardInGame(200, "hand");
        Redeem(game, "welcome");
        SaveAndSync(saves);
        EXPECT_THAT(Holdings(game), ElementsAre(300, 5, 5, 0));
    }
    SwitchDevice();

    // The tablet takes the phone's game, plays, and saves only on the device.
    {
        SampleSaveManager& saves = Launch(tablet);
        Testing::SampleSaveGame& game = saves.CurrentSaveGame();
        EXPECT_THAT(Holdings(game), ElementsAre(300, 5, 5, 0));
        game.Currency().Basic().AwardInGame(30, "hand");
        game.GameData().HandsPlayed = 4;
        Redeem(game, "bonus");
        ASSERT_EQ(saves.SaveData(false, false, false, {}), SaveResult::Success);
    }
    SwitchDevice(Testing::World::Ending::Killed);

    // Meanwhile the phone plays on and uploads.
    {
        SampleSaveManager& saves = Launch(phone);
        Testing::SampleSaveGame& game = saves.CurrentSaveGame();
        game.Currency().Basic().AwardInGame(7, "hand");
        game.GameData().HandsPlayed = 2;
        Redeem(game, "extra");
        SaveAndSync(saves);
    }
    SwitchDevice();

    // Both changed: the tablet's game, which has played more, wins and takes in the phone's ledger, once.
    {
        SampleSaveManager& saves = Launch(tablet);
        Testing::SampleSaveGame& game = saves.CurrentSaveGame();
        EXPECT_EQ(static_cast<Testing::SampleSyncBacking&>(saves.Backing()).Conflicts, 1);
        EXPECT_THAT(Holdings(game), ElementsAre(340, 6, 5, 4));
        EXPECT_EQ(game.Transactions().Count(), 3);
    }
    SwitchDevice();
    {
        SampleSaveManager& saves = Launch(phone);
        EXPECT_THAT(Holdings(saves.CurrentSaveGame()), ElementsAre(340, 6, 5, 4));
        saves.CurrentSaveGame().GameData().HandsPlayed = 5;
        ASSERT_EQ(saves.SaveData(false, false, false, {}), SaveResult::Success);
    }
    SwitchDevice(Testing::World::Ending::Killed);
    {
        SampleSaveManager& saves = Launch(tablet);
        saves.CurrentSaveGame().GameData().HandsPlayed = 6;
        SaveAndSync(saves);
    }
    SwitchDevice();

    // Now the player chooses: the tablet's game, with the phone's ledger taken in.
    SampleSaveManager& saves = Start(phone, true);
    ASSERT_TRUE(world.Await([&] { return !saves.Presented.empty() && !saves.SyncInProgress(); }));
    EXPECT_EQ(saves.Presented[0].Local->GameData()->HandsPlayed, 5);
    EXPECT_EQ(saves.Presented[0].Remote->GameData()->HandsPlayed, 6);
    EXPECT_EQ(saves.SaveData(false, true, false, {}), SaveResult::Error) << "saving waits for the answer";
    std::optional<SyncResult> result;
    saves.Resolve(true, saves.Presented[0].Key, true, [&result](SyncResult got) { result = got; });
    ASSERT_TRUE(world.Await([&] { return result.has_value(); }));
    EXPECT_EQ(*result, SyncResult::Success);
    EXPECT_FALSE(saves.Conflicted());
    EXPECT_THAT(Holdings(saves.CurrentSaveGame()), ElementsAre(340, 6, 5, 6));
    EXPECT_EQ(saves.CurrentSaveGame().Transactions().Count(), 3);
    EXPECT_EQ(Testing::SampleSaveGame::FromRecord(cloud->Get("ada").Record)->GameData().HandsPlayed, 6);
}

/// A record of a game that has played these hands.
std::string RecordOf(int hands) {
    Testing::SampleSaveGame game;
    game.GameData().HandsPlayed = hands;
    return SaveRecordFormat().SaveRecord(*game.ToMainData(Metadata(10000, 10000)));
}

TEST(SaveManagerEndTest, AtTheEndTheBackingsThreadsFinishWhileTheWholeManagerIsThere) {
    Testing::World world{&Testing::RegisterSampleGame};
    Testing::UseSampleConfiguration();
    auto backing = std::make_unique<HeldBacking>();
    backing->Local = RecordOf(3);
    backing->Remote = RecordOf(5);
    const std::shared_ptr<HeldBacking::Outcome> result = backing->Result;
    SampleSaveManager::Create(std::move(backing)).Synchronize(false, false, {});

    // The game's part of the manager answers the conflict, so it must not be gone by then.
    world.Restart();
    EXPECT_TRUE(result->Answered);
    EXPECT_TRUE(result->Merged);
}

}  // namespace
}  // namespace Zarel::Saving
