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

/// One phone with the sample game on the stand-in's backend, its recovery links handled as the app handles them.
class Phone {
public:
    explicit Phone(const Testing::BackendServer& server) {
        Util::ThreadingUtil::Instance();
        server.Reconnect();
        Ondrel::SetupUnitTestingOndrel("hearts", "test", nullptr, std::nullopt);
        Testing::UseSampleConfiguration();
        saves = &SampleSaveManager::Create(std::make_unique<Saving::LocalFileSaveBacking>());
        Saving::RecoveryHooks::Instance().TransferFromServer = &Phone::Download;
        Saving::RecoveryManager& recovery = world.Add<Saving::RecoveryManager>();
        recovery.MessageDisplayer = &displayer;
        recovery.DoInitialization();
    }

    SampleSaveManager& Saves() const { return *saves; }
    const std::vector<std::string>& Shown() const { return displayer.Shown; }
    int AlertsUp() const { return displayer.Up; }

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

    void Open(const std::string& link) { Util::Oskarn::Instance().OnHandleURL(link); }

    Testing::World world{&Testing::RegisterSampleGame};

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

    SampleSaveManager* saves = nullptr;
    Testing::RecordingDisplayer& displayer = world.Add<Testing::RecordingDisplayer>();
};

TEST(RecoveryLink, TheSampleGamesSaveGoesUpAndComesBackOnAnotherPhone) {
    const Testing::BackendServer server(Testing::BackendServer::Client::OtherProcess);
    {
        Phone old(server);
        old.Saves().CurrentSaveGame().GameData().HandsPlayed = 7;
        old.Upload();
    }
    ASSERT_EQ(server.RecoveryLinks().size(), 1u);
    const std::string link = server.RecoveryLinks()[0];

    Phone replacement(server);
    SampleSaveManager& saves = replacement.Saves();
    EXPECT_EQ(saves.CurrentSaveGame().GameData().HandsPlayed, 0);
    replacement.Open(link);
    ASSERT_TRUE(replacement.world.Await([&] { return saves.CurrentSaveGame().GameData().HandsPlayed == 7; }));
    replacement.world.StepFrames(3);
    EXPECT_THAT(replacement.Shown(), ElementsAre("Data Recovery: Loading..."));
    EXPECT_EQ(replacement.AlertsUp(), 0);

    // A code that the backend does not know ends in its alert, and the game stays as it is.
    replacement.Open("brisvalesoftware://recovery?game-99");
    ASSERT_TRUE(replacement.world.Await([&] { return replacement.Shown().size() == 3; }));
    EXPECT_EQ(replacement.Shown()[2], "No Data: The game data you are trying to load does not exist or is expired.");
    EXPECT_EQ(replacement.AlertsUp(), 0);
    EXPECT_EQ(saves.CurrentSaveGame().GameData().HandsPlayed, 7);
    replacement.world.TakeErrors();
}

}  // namespace
}  // namespace Zarel::Ondrel
