#include "ads/AdManager.h"
#include "backend/Ondrel.h"
#include "backend/OndrelHooks.h"
#include "backend/client/RequestParameters.h"
#include "base/io/Files.h"
#include "console/backend/DesignConsoleAdsScreen.h"
#include "console/backend/DesignConsoleOndrelScreen.h"
#include "console/backend/DesignConsoleRemoteCacheScreen.h"
#include "engine/core/Application.h"
#include "engine/preferences/Preferences.h"
#include "engine/resources/bundles/BundleCache.h"
#include "engine/scene/Scene.h"
#include "foundation/system/ApplicationUtils.h"
#include "platform/Settings.h"
#include "saving/RegisterTypes.h"
#include "saving/awards/AwardData.h"
#include "support/ads/ScriptedAdapter.h"
#include "support/backend/BackendFakes.h"
#include "support/console/ConsoleFixture.h"

#include <gmock/gmock.h>

namespace Zarel::Util::DesignConsole {
namespace {

using Kind = Testing::ScriptedGui::Kind;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr char Passphrase[] = "p";
/// A name from the server that looks like a format and like markup.
constexpr char OddName[] = "%s{0}</b>";

Base::Variant Dictionary(Base::Dictionary entries) {
    return std::make_shared<Base::Dictionary>(std::move(entries));
}

Base::Variant Point(std::string type) {
    return Dictionary({{"configs", Dictionary({{"x", Dictionary({{"type", std::move(type)}, {"frequency", 100}})},
                                               {"y", Dictionary({{"type", "Missing"}, {"frequency", 50}})}})},
                       {"settings", Dictionary({{"weightsAreOrder", true}})}});
}

class BackendScreens : public testing::Test, protected Testing::ConsoleFixture {
protected:
    BackendScreens()
        : ConsoleFixture([] {
              Saving::RegisterTypes();
              Platform::Settings::Instance().Set("backendPassphrase", Passphrase);
              Ondrel::OndrelHooks::Instance().InitializeAdManager = &Ondrel::AdManager::Initialize;
          }) {}

    /// The backend client with two ad points, the second named like a format, whose networks the test answers.
    void StartBackend() {
        Testing::ScriptedRatingsDialog::Install();
        const Base::Dictionary config{{"adPoints", Dictionary({{"level", Point("A")}, {OddName, Point("A")}})}};
        Ondrel::Ondrel::Initialize(Passphrase,
                                   Testing::DefaultAppConfigAsset(Testing::EncipheredAppConfig(config, Passphrase)), "",
                                   "", "hearts", "release", Ondrel::AppStore::Google, 1);
        ASSERT_NE(Ondrel::AdManager::Instance(), nullptr);
        Ondrel::AdManager::Instance()->RegisterAdapterType("A", [this](const Base::DictionaryPtr& config, auto*) {
            auto made = std::make_unique<Testing::ScriptedAdapter>("A", config);
            adapters.push_back(made.get());
            return made;
        });
    }

    /// Above a root of its own, so that it has a screen to go back to.
    void Show(std::shared_ptr<Screen> screen) {
        Open(std::make_shared<Screen>("Root")).PushScreen(std::move(screen));
        world.StepFrames(2);
    }

    std::vector<std::string> Labels() const { return gui.Texts(Kind::Label); }

    std::vector<Testing::ScriptedAdapter*> adapters;
};

TEST_F(BackendScreens, TheTestHostSwitchStoresTheChoiceAndStartsTheRequestParametersAfreshEachTime) {
    Ondrel::RequestParameters::Instance().SetUserID(77);
    Show(std::make_shared<DesignConsoleOndrelScreen>());
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Ondrel");
    Press("Use Test Hostname");
    EXPECT_EQ(Motor::Preferences::GetInt("UseOndrelTestHost", 0), 1);
    EXPECT_EQ(Ondrel::RequestParameters::Instance().UserID(), 0u);
    Ondrel::RequestParameters::Instance().SetUserID(78);
    Press("Use Test Hostname");
    EXPECT_EQ(Motor::Preferences::GetInt("UseOndrelTestHost", 1), 0);
    EXPECT_EQ(Ondrel::RequestParameters::Instance().UserID(), 0u);
    world.StepFrames(3);
    EXPECT_EQ(gui.Widgets().at(1).Value, 0) << "the toggle follows the preference";
}

TEST_F(BackendScreens, WithoutTheBackendTheAdsScreenSaysSoAndTheRatingsPromptChangesNothing) {
    Show(std::make_shared<DesignConsoleOndrelScreen>());
    Press("Ads");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Ads");
    EXPECT_THAT(gui.Texts(Kind::Button), ElementsAre("Show Ratings Prompt", "Back", "Dismiss"));
    EXPECT_THAT(Labels(), ElementsAre("Ad Points", std::string(DesignConsoleAdsScreen::NoBackendText)));
    Press("Show Ratings Prompt");
    Press("Show Ratings Prompt");
    EXPECT_THAT(Labels(), ElementsAre("Ad Points", std::string(DesignConsoleAdsScreen::NoBackendText),
                                      std::string(DesignConsoleAdsScreen::NoRatingsPromptText)));
    EXPECT_EQ(DesignConsoleDisplayer::ScreensBelow(), 2u) << "still open on the ads screen";

    // The ad point screen without an ad manager: its line, and no buttons to press.
    Open().PushScreen(std::make_shared<DesignConsoleAdPointScreen>("level"));
    world.StepFrames(2);
    EXPECT_TRUE(gui.Shows(DesignConsoleAdPointScreen::NoAdManagerText));
    EXPECT_THAT(gui.Texts(Kind::Button), ElementsAre("Back", "Dismiss"));
}

TEST_F(BackendScreens, AnAdPointIsFollowedLiveFromNothingToLoadingToAnAdAndShownAtOnce) {
    StartBackend();
    Show(std::make_shared<DesignConsoleAdsScreen>());
    EXPECT_THAT(gui.Texts(Kind::Button), ElementsAre("level", OddName, "Show Ratings Prompt", "Back", "Dismiss"))
        << "in the configuration's order, with the odd name as it stands";
    Press(OddName);
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), std::string("Ad Point: ") + OddName);
    Press("Back");
    Press("level");
    EXPECT_THAT(gui.Texts(Kind::Toggle), ElementsAre("Treat As Incentivized"));
    EXPECT_TRUE(gui.Shows("Not initialized"));

    Press("Request Ad");
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_THAT(Labels(), ElementsAre("Incentivized: False", "Status: ", "Loading Ad", "Network: ", "A",
                                      "Configurations", "-A", "+Missing"))
        << "the network being tried is no longer among those to try";
    adapters[0]->Fill();
    world.StepFrames(2);
    EXPECT_THAT(Labels(), testing::IsSupersetOf({"Has Ad", "A"}));
    Press("Show Ad (Skip Timer)");
    EXPECT_EQ(adapters[0]->Shows, 1);
    EXPECT_TRUE(gui.Shows("Displayed Ad"));
}

TEST_F(BackendScreens, ARewardedOutcomeIsShownAndOneThatComesAfterTheScreenHasGoneGoesNowhere) {
    StartBackend();
    Show(std::make_shared<DesignConsoleAdsScreen>());
    Press("level");
    Press("Treat As Incentivized");
    Press("Show Ad (Skip Timer)");
    EXPECT_TRUE(gui.Shows("Incentivized: True"));
    EXPECT_FALSE(gui.Shows("Result: "));
    // A second request replaces the first, which is cancelled without an award.
    Press("Show Ad (Skip Timer)");
    EXPECT_THAT(Labels(), testing::IsSupersetOf({"Result: ", "Canceled"}));
    EXPECT_FALSE(gui.Shows("Extra Award: "));

    ASSERT_EQ(adapters.size(), 1u);
    adapters[0]->Fill();
    world.StepFrames(2);
    ASSERT_EQ(adapters[0]->Shows, 1) << "the waiting request shows the ad as it comes";
    auto award = std::make_shared<Saving::AwardData>();
    award->AddCurrency(Saving::CurrencyType::Basic, 5);
    adapters[0]->Close(true, award);
    world.StepFrames(3);
    EXPECT_THAT(Labels(),
                testing::IsSupersetOf<std::string>({"Result: ", "Completed", "Extra Award: ", award->ToString()}));

    // The tester leaves before the next ad ends: its outcome comes to a screen that has gone.
    Press("Show Ad (Skip Timer)");
    adapters[0]->Fill();
    world.StepFrames(2);
    ASSERT_EQ(adapters[0]->Shows, 2);
    Press("Back");
    Press("Back");
    Press("Dismiss");
    EXPECT_EQ(DesignConsoleDisplayer::ScreensBelow(), 0u);
    adapters[0]->Close(true, award);
    world.StepFrames(3);
}

TEST_F(BackendScreens, TheRatingsPromptIsForcedAndTheConsoleCloses) {
    StartBackend();
    auto& dialog = static_cast<Testing::ScriptedRatingsDialog&>(Platform::RatingsDialog::Instance());
    Show(std::make_shared<DesignConsoleAdsScreen>());
    Press("Show Ratings Prompt");
    EXPECT_EQ(dialog.Shown.size(), 1u);
    EXPECT_TRUE(Motor::Scene::Instance().FindComponents<DesignConsoleDisplayer>().empty());
}

TEST_F(BackendScreens, TheCacheScreenShowsItsFiguresClearsAndTestsWhereFilesCanBeWritten) {
    Motor::BundleCache& cache = Motor::BundleCache::Instance();
    cache.Store({.Url = "https://example.org/a.zip", .Version = 1}, Base::Bytes(3000, 7));
    ASSERT_GT(cache.SpaceOccupied(), 0u);
    Show(std::make_shared<DesignConsoleRemoteCacheScreen>());
    EXPECT_TRUE(gui.Shows("Space occupied: " + std::to_string(cache.SpaceOccupied())));
    EXPECT_TRUE(gui.Shows("Maximum available disk space: " + std::to_string(cache.Capacity)));
    Press("Clear Cache");
    EXPECT_EQ(DesignConsoleDisplayer::ScreensBelow(), 1u) << "the new screen takes the old one's place";
    EXPECT_TRUE(gui.Shows("Space occupied: 0"));
    EXPECT_TRUE(gui.Shows("No Test Results"));

    // Below a file no directory can be made, whoever runs the test.
    const auto file = ApplicationUtils::PersistentDataPath() / "plain";
    Base::WriteFileAtomically(file, std::string_view("x"));
    std::dynamic_pointer_cast<DesignConsoleRemoteCacheScreen>(DesignConsoleDisplayer::CurrentScreen())
        ->TestWriteAccess(file);
    world.StepFrames(2);
    const std::string failure = Labels().back();
    EXPECT_THAT(failure, testing::StartsWith("Caught exception: "));
    EXPECT_THAT(failure, HasSubstr("\nWhile writing to path: " + (file / "testFile").string()));
    EXPECT_FALSE(world.TakeErrors().empty()) << "the failure is logged too";
    Press("Test Write Access (persistentDataPath)");
    EXPECT_THAT(Labels().back(), testing::StartsWith("Success! Wrote to "));
    Press("Test Write Access (AppUtils)");
    const auto written = ApplicationUtils::PersistentDataPath() / "testFile";
    EXPECT_EQ(Labels().back(), "Success! Wrote to " + written.string());
    EXPECT_EQ(Base::ReadTextFile(written), "Hello, file!");
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
