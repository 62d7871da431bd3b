#include "backend/Ondrel.h"
#include "backend/session/LifecycleHandler.h"
#include "backend/transfer/GameDataTransfer.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/threading/ThreadingUtil.h"
#include "saving/backings/LocalFileSaveBacking.h"
#include "saving/recovery/RecoveryManager.h"
#include "support/backend/BackendServer.h"
#include "support/engine/World.h"
#include "support/saving/RecordingDisplayer.h"
#include "support/saving/SampleGame.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using testing::ElementsAre;
using Testing::SampleSaveManager;

/// The sample game on the stand-in's backend, its recovery links handled as the app handles them. The server goes
/// before the world, so that its threads have ended before the world's files are.
class RecoveryLinkTest : public testing::Test {
protected:
    /// What the app sets going at a start.
    void Launch() {
        Util::ThreadingUtil::Instance();
        server.Reconnect();
        Ondrel::SetupUnitTestingOndrel("hearts", "test", nullptr, std::nullopt);
        Testing::UseSampleConfiguration();
        saves = &SampleSaveManager::Create(std::make_unique<Saving::LocalFileSaveBacking>());
        Saving::RecoveryHooks::Instance().TransferFromServer = &RecoveryLinkTest::Download;
        displayer = &world.Add<Testing::RecordingDisplayer>();
        Saving::RecoveryManager& recovery = world.Add<Saving::RecoveryManager>();
        recovery.MessageDisplayer = displayer;
        recovery.DoInitialization();
    }

    int HandsPlayed() const { return saves->CurrentSaveGame().GameData().HandsPlayed; }

    /// The saved game as it stands, sent up with a request to mail its recovery link.
    void Upload() {
        const std::optional<std::string> record = saves->SaveCurrentDataToString();
        ASSERT_TRUE(record);
        std::optional<GameDataTransfer::Error> result;
        GameDataTransfer::Instance().TransferToServer(
            Base::ToBytes(*record), false, false, /*sendRecoveryLink=*/true,
            [&result](const GameDataTransfer::Error& error) { result = error; });
        ASSERT_TRUE(world.Await([&] { return result.has_value(); }));
        EXPECT_EQ(*result, GameDataTransfer::Error::NoError());
    }

    static void Open(const std::string& link) { Util::Oskarn::Instance().OnHandleURL(link); }

    Testing::World world{&Testing::RegisterSampleGame};
    Testing::BackendServer server{Testing::BackendServer::Client::OtherProcess};
    SampleSaveManager* saves = nullptr;
    Testing::RecordingDisplayer* displayer = nullptr;

private:
    static void Download(const std::string& key, const Saving::RecoveryHooks::TransferCallback& callback) {
        using enum GameDataTransfer::Error::Type;
        GameDataTransfer::Instance().TransferFromServer(
            key, [callback](std::optional<Base::Bytes> data, const GameDataTransfer::Error& error) {
                using Saving = Saving::TransferError::Type;
                const Saving type = error.ErrorType == NetworkError  ? Saving::NetworkError
                                    : error.ErrorType == ServerError ? Saving::ServerError
                                                                     : Saving::NoError;
                callback(std::move(data), {type, error.Detail.value_or("")});
            });
    }
};

TEST_F(RecoveryLinkTest, TheSampleGamesSaveGoesUpAndComesBackAfterAReinstall) {
    Launch();
    saves->CurrentSaveGame().GameData().HandsPlayed = 7;
    Upload();
    ASSERT_EQ(server.RecoveryLinks().size(), 1u);
    const std::string link = server.RecoveryLinks()[0];

    // Reinstalled, the game has lost everything it kept.
    world.Restart();
    for (const auto& entry : std::filesystem::directory_iterator(world.DataDirectory()))
        std::filesystem::remove_all(entry.path());
    Launch();
    EXPECT_EQ(HandsPlayed(), 0);
    Open(link);
    ASSERT_TRUE(world.Await([&] { return HandsPlayed() == 7; }));
    world.StepFrames(3);
    EXPECT_THAT(displayer->Shown, ElementsAre("Data Recovery: Loading..."));
    EXPECT_EQ(displayer->Up, 0);

    // A code that the backend does not know ends in its alert, and the game stays as it is.
    Open("brisvalesoftware://recovery?game-99");
    ASSERT_TRUE(world.Await([&] { return displayer->Shown.size() == 3; }));
    EXPECT_EQ(displayer->Shown[2], "No Data: The game data you are trying to load does not exist or is expired.");
    EXPECT_EQ(displayer->Up, 0);
    EXPECT_EQ(HandsPlayed(), 7);
    world.TakeErrors();

    // What was restored is the game's from now on.
    world.Restart();
    Launch();
    EXPECT_EQ(HandsPlayed(), 7);
}

TEST_F(RecoveryLinkTest, ACodeTooLongToSendEndsInAnAlertAndLeavesTheGameAsItWas) {
    Launch();
    saves->CurrentSaveGame().GameData().HandsPlayed = 7;
    const std::optional<std::string> before = saves->SaveCurrentDataToString();

    // A text item of the request holds at most 65,535 bytes.
    Open("brisvalesoftware://recovery?" + std::string(65'536, 'k'));
    ASSERT_TRUE(world.Await([&] { return displayer->Shown.size() == 2; }));
    EXPECT_EQ(displayer->Shown[0], "Data Recovery: Loading...");
    EXPECT_THAT(displayer->Shown[1], testing::StartsWith("Network Error: "));
    EXPECT_EQ(displayer->Up, 0) << "the loading alert is gone";
    EXPECT_EQ(saves->SaveCurrentDataToString(), before);
    EXPECT_EQ(server.RequestsTo("/downloadGameData"), 0);
    EXPECT_THAT(world.TakeErrors(), ElementsAre(testing::StartsWith("Failed to transfer game data from the server: ")));
}

}  // namespace
}  // namespace Zarel::Ondrel
