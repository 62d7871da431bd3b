#include "ads/AdManager.h"
#include "app/Wiring.h"
#include "backend/Ondrel.h"
#include "backend/client/RequestParameters.h"
#include "backend/identity/DeviceUID.h"
#include "backend/inbox/InboxDisplayer.h"
#include "backend/session/OndrelTimer.h"
#include "base/Errors.h"
#include "base/io/Files.h"
#include "base/text/Text.h"
#include "config/ConfigurationHooks.h"
#include "config/items/InventoryItem.h"
#include "content/ReachabilityChecker.h"
#include "content/WWWCache.h"
#include "content/bundles/AssetBundleBuildInfo.h"
#include "content/bundles/AssetBundleLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/graphics/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/resources/bundles/Bundle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/web/WebClient.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/plist/PropertyList.h"
#include "foundation/system/ApplicationUtils.h"
#include "game/menus/DialogController.h"
#include "game/menus/MainMenuController.h"
#include "game/services/GameServices.h"
#include "saving/economy/EconomyReports.h"
#include "saving/game/Metadata.h"
#include "script/EvaluatorFunctions.h"
#include "script/EvaluatorVariables.h"
#include "support/backend/BackendServer.h"
#include "support/config/Configuration.h"
#include "support/engine/Archive.h"
#include "support/engine/World.h"
#include "support/platform/ScriptedDeviceIdentifier.h"
#include "support/platform/ScriptedDeviceUse.h"
#include "ui/text/TextBox.h"
#include "ui/util/AudioUtil.h"

#include <gmock/gmock.h>

namespace {

namespace Loader = Zarel::Util::AssetBundleLoader;
using Zarel::Util::Oskarn;
using Files = std::map<std::string, std::string>;

// The link the program is launched with. Its code differs from the one sent later in the first
// test, so the two can be told apart in what the subscribers receive.
constexpr const char* Link = "brisvalesoftware://recovery?code=1234";

/// The program as main() puts it together, on the built assets and a manifest of bundles, which the shipped build
/// lacks.
class ProgramStart : public testing::Test {
protected:
    // Links the built assets entry by entry into the temporary directory instead of using the
    // build directory itself, so that the bundles can be added beside them. The members, `world`
    // among them, are made before this body runs, so the files are in place only once the fixture
    // is complete, which is still before a test calls `Start`.
    ProgramStart() {
        for (const auto& entry : std::filesystem::directory_iterator(Testing::BuildDirectory() / "assets"))
            std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
        // Two of these share the stem local/cards and differ in the variant after the dot. The
        // first test expects only variant 100 and local/sounds to be loaded at the start, so
        // local/cards.200 and manual/extra are there to show what is left alone.
        const std::vector<std::string> bundles{"local/sounds", "local/cards.100", "local/cards.200", "manual/extra"};
        // Gives one member of the manifest's JSON object, the quoted name and the quoted hash with
        // a colon between. The hash is taken from the name's bytes, not from the archive's.
        const auto entry = [](const std::string& name) {
            return '"' + name + "\":\"" + Motor::ContentHash::Of(Base::AsBytes(name)).ToString() + '"';
        };
        // This is the single manifest archive, in step with the `BundleManifestCount` of 1 that
        // `Launch` sets.
        Ship("Bundles0", {{"AssetBundleManifest.manifest",
                           R"({"version":1,"bundles":{)" + Base::Join(bundles, ",", entry) + "}}"}});
        for (const std::string& name : bundles)
            Ship(name, {{"name.txt", name}});
    }

    // A slash in the name becomes a subdirectory: "local/sounds" lands in Bundles/local/sounds.
    // Nothing here makes those directories first, so the write has to.
    void Ship(const std::string& name, const Files& files) {
        Base::WriteFileAtomically(assets / "Bundles" / name, Testing::Archive(files));
    }

    // Changes only the assets path in a copy of the directories and hands the copy back, so the
    // others stay as the world chose them. The link and the manifest count are set here too, so
    // that they stand before any test calls `Start`.
    void Launch() {
        Motor::Application& application = Motor::Application::Instance();
        Motor::AppDirectories directories = application.Directories();
        directories.Assets = assets.Path();
        application.SetDirectories(directories);
        application.Launch.Url = Link;
        Zarel::Util::AssetBundleBuildInfo::Instance().BundleManifestCount = 1;
        App::Wiring::Install();
    }

    // The action keeps its own copy of the mark, since it runs long after this call. Marks are
    // appended to `ran`, which therefore shows the order of the calls as well as their number.
    Base::Action Note(std::string mark) {
        return [this, mark] { ran += mark; };
    }

    // Counts lines, not occurrences: a line that holds the part twice counts once.
    std::ptrdiff_t TimesLogged(std::string_view part) const {
        const std::vector<std::string> lines = world.Messages();
        return std::ranges::count_if(lines, [&](const std::string& line) { return line.find(part) != line.npos; });
    }

    // Must stay ahead of `world`, whose set-up asks for this path: members are made in the order
    // they are declared and destroyed in reverse, so the directory also outlives the world.
    Testing::TemporaryDirectory assets;
    Testing::World world{[this] { Launch(); }};
    std::string ran;
};

TEST_F(ProgramStart, StartsThroughTheFrameworkOnceAndHandsTheAppsLifeToItsSubscribers) {
    App::Wiring::Start();
    ASSERT_TRUE(world.StepUntil([&] { return world.Logged("Showing scene MainMenu"); }));
    EXPECT_THAT(Motor::Bundle::AllLoaded(), testing::ElementsAre(Loader::GetAssetBundle("local/cards", "100"),
                                                                 Loader::GetAssetBundle("local/sounds")));
    // Every save record made in this process names the device as it was at the launch.
    EXPECT_EQ(Zarel::Saving::Metadata::DeviceNameAtLaunch(), Motor::Application::Instance().Device.Name);
    EXPECT_EQ(Zarel::Saving::Metadata::DeviceIDAtLaunch(), Zarel::Ondrel::DeviceUID::GetStandardDeviceID());
    EXPECT_FALSE(Zarel::Saving::Metadata::DeviceIDAtLaunch().empty());

    // The first scene once more: the framework and the game have started already, and the loader has nothing to do.
    Motor::Scene::Instance().Load("Start");
    // Gives the reloaded first scene a few frames in which a second start could show itself; the
    // counts of 1 below would then be 2.
    world.StepFrames(3);
    EXPECT_EQ(Motor::Scene::Instance().Name(), "Start");
    EXPECT_EQ(TimesLogged("Running on device"), 1);
    EXPECT_EQ(TimesLogged("Crash reporting: started"), 1);

    Oskarn& hub = Oskarn::Instance();
    EXPECT_EQ(hub.LastHandledURL, Link);
    // Registered out of order on purpose: 10 first, then a plain subscriber, then -1. They are
    // expected to run as early, pause, save, so the numbers decide and the plain subscriber falls
    // between them.
    hub.RunOnPause(Note("save "), 10);
    hub.OnPause += Note("pause ");
    hub.RunOnPause(Note("early "), -1);
    hub.OnResume += Note("resume ");
    hub.OnShutdown += Note("quit");
    hub.OnHandleURL += [this](const std::string& url) { ran += url + ' '; };

    Motor::Engine& engine = Motor::Engine::Instance();
    // Reads the file anew at each call, because it is compared once after the resume and again
    // after the quit.
    const auto reminders = [&] { return Base::ReadTextFile(world.DataDirectory() / "reminders.json"); };
    engine.SetPaused(true);
    engine.SetPaused(false);
    world.Step();
    // Back in the game, its reminders of itself are withdrawn, and at the quit they are scheduled again.
    EXPECT_THAT(reminders(), testing::Not(testing::HasSubstr("first game")));
    // The message carries no link of its own; the hub takes the one that the application holds at
    // that moment, so it has to be replaced first.
    Motor::Application::Instance().Launch.Url = "brisvalesoftware://recovery?code=5678";
    Motor::Scene::Instance().Find(Oskarn::ObjectName)->SendMessage("HandleURL");
    world.Restart();

    // The first pause and resume give "early pause save resume ", the message adds the second
    // link, and the restart pauses once more before it shuts down. The launch link is absent
    // because it was handled before the subscriber was added.
    EXPECT_EQ(ran, "early pause save resume brisvalesoftware://recovery?code=5678 early pause save quit");
    // Covers both links: a recovery code must not reach the log.
    EXPECT_FALSE(world.Logged("code="));
    EXPECT_THAT(reminders(), testing::HasSubstr("first game"));
}

TEST_F(ProgramStart, TheBackendClientStartsFromTheShippedConfigurationAndOpensNoSocketWithoutAHost) {
    App::Wiring::Start();
    ASSERT_TRUE(world.StepUntil([&] { return world.Logged("Showing scene MainMenu"); }));
    const Zarel::Ondrel::Ondrel* const ondrel = Zarel::Ondrel::Ondrel::Instance();
    ASSERT_TRUE(ondrel);
    EXPECT_TRUE(ondrel->GetAppDictionary()) << "the default configuration that the build makes";
    const Zarel::Config::ConfigurationHooks& configuration = Zarel::Config::ConfigurationHooks::Instance();
    EXPECT_EQ(configuration.BackendClient(), Zarel::Util::ObjectIdentity(ondrel))
        << "what a configuration file follows";
    EXPECT_EQ(configuration.AppDictionary(), ondrel->GetAppDictionary());
    EXPECT_FALSE(ondrel->Timer().ExchangeUnderWay());
    EXPECT_TRUE(Zarel::Ondrel::AdManager::Instance()) << "started with the backend's services";
    // Runs on long after the menu has come, so that a request sent on a timer would be counted
    // too.
    world.StepFor(400);
    EXPECT_EQ(Motor::WebClient::Instance().RequestCount(), 0);
    EXPECT_TRUE(world.Messages(Motor::LogLevel::Warning).empty());

    // The inbox opens empty and closes.
    Motor::Scene::Instance().FindComponent<MainMenuController>()->Object().SendMessage("ShowInbox");
    world.StepFrames(3);
    const auto inbox = Motor::Scene::Instance().FindComponent<Zarel::Ondrel::InboxDisplayer>();
    ASSERT_TRUE(inbox);
    EXPECT_TRUE(Motor::Scene::Instance().FindComponents<Zarel::Ondrel::InboxMessageDisplayer>().empty());
    inbox->Close();
    world.StepFrames(2);
    EXPECT_FALSE(Motor::Scene::Instance().FindComponent<Zarel::Ondrel::InboxDisplayer>());
    EXPECT_TRUE(world.Messages(Motor::LogLevel::Warning).empty());

    Motor::Engine::Instance().Quit();
    const double quitAt = Motor::Time::RealTimeSinceStartup();
    App::Wiring::AwaitLastExchange([this](float seconds) { world.Step(seconds); });
    // An exact comparison of times holds here because the wait must return without calling its
    // step function even once.
    EXPECT_EQ(Motor::Time::RealTimeSinceStartup(), quitAt) << "nothing to wait for";
}

TEST_F(ProgramStart, AQuittingAppWaitsForTheLastExchangeNoLongerThanItsTimeOut) {
    Testing::BackendServer server;
    // Stalled before the start, so that the start-up's own exchange hangs as well as the last one.
    server.Stall();
    App::Wiring::Start();
    ASSERT_TRUE(world.StepUntil([&] { return world.Logged("Showing scene MainMenu"); }));
    ASSERT_TRUE(world.Await([&] { return server.Sessions().size() == 1; }));

    Motor::Engine::Instance().Quit();
    ASSERT_TRUE(world.Await([&] { return server.Sessions().size() == 2; })) << "the last exchange, as the app pauses";
    // Taken only after the second session has reached the server, so the difference below measures
    // the wait alone.
    const double quitAt = Motor::Time::RealTimeSinceStartup();
    App::Wiring::AwaitLastExchange([this](float seconds) { world.Step(seconds); });
    // The clock moves in steps, so the wait may end slightly off the time-out; hence the
    // tolerance.
    EXPECT_NEAR(Motor::Time::RealTimeSinceStartup() - quitAt, Zarel::Ondrel::OndrelTimer::FinalExchangeTimeout, 0.05);
    EXPECT_TRUE(Zarel::Ondrel::Ondrel::Instance()->Timer().ExchangeUnderWay()) << "the server never answered";
    world.TakeErrors();
}

TEST_F(ProgramStart, TheStartUpPreparesSoundDownloadsTheNetworkAndTheEconomysFormulas) {
    Testing::ScriptedDeviceUse::Install().OtherMusic = true;
    const std::filesystem::path download = Zarel::Util::ApplicationUtils::TemporaryCachePath() /
                                           (std::string(Zarel::Util::WWWCache::WWWCachePrefix) + "left-over");
    // Written before the start under the cache's own prefix, so that the start-up takes it for a
    // download of an earlier run.
    Base::WriteFileAtomically(download, "from the last run");
    App::Wiring::Start();
    ASSERT_TRUE(world.StepUntil([&] { return world.Logged("Showing scene MainMenu"); }));

    EXPECT_TRUE(Zarel::Util::AudioUtil::OtherAppPlayingAudio()) << "the game's music gives way to another app's";
    EXPECT_FALSE(std::filesystem::exists(download)) << "a download is kept for one run";
    EXPECT_EQ(Zarel::Util::ReachabilityChecker::Instance().IsReachable, false) << "no host to reach";
    // The game data's formulas can ask for balances and stocks.
    EXPECT_TRUE(Zarel::Util::EvaluatorVariables::Instance().HasVariable("Currency.Basic"));
    EXPECT_TRUE(Zarel::Util::EvaluatorFunctions::HasFunction("@Inventory"));
}

TEST_F(ProgramStart, TheMainMenuWaitsForTheDevicesIdentityWhichTheLaunchLooksUpAfresh) {
    Testing::ScriptedDeviceIdentifier& device = Testing::ScriptedDeviceIdentifier::Install();
    // With no answer the lookup stays open, and the loader must hold the main menu back.
    device.Answer.reset();
    App::Wiring::Start();
    world.StepFor(5);
    EXPECT_FALSE(world.Logged("Showing scene MainMenu"));
    EXPECT_EQ(device.Refreshes, 2) << "as the loader begins and as the backend starts";

    // The answer comes while the program runs, and the menu must follow without another start.
    device.Answer = Platform::DeviceIdentity{.Id = device.Persistent};
    EXPECT_TRUE(world.StepUntil([&] { return world.Logged("Showing scene MainMenu"); }));
}

TEST_F(ProgramStart, AnItemOfTheGameDataTakesItsIconFromTheTemplateItNames) {
    Motor::Resources::AddFile("coin.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
    Motor::Resources::AddFile("icons/Coin.template", R"({"ItemResources": {"Icon": "coin"}})");
    // The icon is reached in two steps: "icons/Coin" names the template, whose `Icon` entry "coin"
    // names the picture added above. The program is not started for this.
    Zarel::Config::InventoryItem coin(*Testing::DictionaryOf(R"({"id": "coin", "name": "Coin", "icon": "icons/Coin"})"),
                                      0);
    std::shared_ptr<Motor::Sprite> icon;
    coin.LoadIcon([&](const std::shared_ptr<Motor::Sprite>& loaded) { icon = loaded; });
    // The sprite arrives through the callback, possibly frames later, so the test steps until it
    // is set.
    EXPECT_TRUE(world.StepUntil([&] { return icon != nullptr; }));
}

TEST_F(ProgramStart, OurOwnAdsAreMadeOfClassesThatTheProgramRegisters) {
    for (const char* name : {"ads/HouseBanner", "ads/HouseAd", "ads/HouseAdPoint"})
        EXPECT_NO_THROW(Motor::Instantiate(Motor::Resources::Load<Motor::Template>(name)).Destroy()) << name;
    world.Step();
}

TEST_F(ProgramStart, WhatTheGameServicesTellTheUserComesUpInTheGamesDialog) {
    App::Wiring::Start();
    ASSERT_TRUE(world.StepUntil([&] { return world.Logged("Showing scene MainMenu"); }));
    Motor::SceneObject& menu = Motor::Scene::Instance().FindComponent<MainMenuController>()->Object();
    // Reaches the dialog through the hook alone, so this fails if the start-up no longer connects
    // the game services to the menus.
    GameServices::Hooks::Instance().ShowMessage(menu, "Signed out");
    world.StepFrames(2);
    const auto dialog = Motor::Scene::Instance().FindComponent<DialogController>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Text->Text(), "Signed out");
}

TEST_F(ProgramStart, TheEconomyReportsToAnalyticsAndToTheBackendsRequests) {
    Zarel::Saving::EconomyReports::Instance().UpdatePrimaryValue(0, 99);
    // The 99 must leave no level behind, whereas the 250 reported after the start must arrive.
    EXPECT_FALSE(Zarel::Ondrel::RequestParameters::Instance().PrimaryCurrencyLevel) << "the backend is not running yet";
    App::Wiring::Start();
    ASSERT_TRUE(world.StepUntil([&] { return world.Logged("Showing scene MainMenu"); }));
    Zarel::Saving::EconomyReports& economy = Zarel::Saving::EconomyReports::Instance();
    economy.CurrencyGained(Zarel::Saving::CurrencyType::Basic, "Won a game",
                           Zarel::Saving::CurrencySourceType::EarnedInGame, 5);
    world.Step();
    EXPECT_TRUE(world.Logged("Won a game"));

    economy.UpdatePrimaryValue(0, 250);
    economy.UpdateSecondaryValue(0, 7);
    const Zarel::Ondrel::RequestParameters& parameters = Zarel::Ondrel::RequestParameters::Instance();
    EXPECT_EQ(parameters.PrimaryCurrencyLevel, 250);
    EXPECT_EQ(parameters.SecondaryCurrencyLevel, 7);
}

TEST_F(ProgramStart, AConfigurationThatCannotBeDecipheredSaysWhyInTheBackendsLog) {
    // The failed decryption is logged rather than thrown. The bytes are then parsed undeciphered,
    // and it is that parsing which throws the `FormatError`.
    EXPECT_THROW(Zarel::Util::PropertyList(Base::Bytes(17), "passphrase"), Base::FormatError) << "read as it came";
    EXPECT_TRUE(world.Logged("Exception while decrypting data: "));
}

}  // namespace
