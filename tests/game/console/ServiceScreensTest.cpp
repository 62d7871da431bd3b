/*
 * Tests the console screens that deal with outside services: installation identifiers, crash
 * reporting, ads and notifications. The fixture starts the game from its first scene, puts a
 * scripted ad mediation in place of the real one and opens the console's root screen directly,
 * without the gestures. Tests press buttons by title and read the effect from the drawn labels,
 * the clipboard, the log or the list of calls that the mediation received. The forced crash runs
 * in a child process, so that the test program survives it.
 */
#include "backend/RegisterTypes.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/core/Clipboard.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/console/AdsScreen.h"
#include "game/console/ConsoleWiring.h"
#include "game/console/DesignConsoleFirebaseScreen.h"
#include "game/console/DesignConsoleHeartsScreen.h"
#include "game/console/DesignConsoleNotificationsScreen.h"
#include "game/startup/GameplayConfigurationConstants.h"
#include "game/startup/HeartsInit.h"
#include "platform/AdMediation.h"
#include "support/engine/ScriptedGui.h"
#include "support/engine/World.h"
#include "support/game/GameTypes.h"
#include "support/platform/ScriptedDeviceIdentifier.h"
#include "ui/notifications/LocalNotificationManager.h"

#include <gmock/gmock.h>

#include <csignal>
#include <set>

namespace Zarel::DesignConsole {
namespace {

using Util::DesignConsole::DesignConsoleDisplayer;
using Kind = Testing::ScriptedGui::Kind;
using testing::ElementsAre;

/// A mediation SDK whose state the test sets, and which counts what it is asked to do.
class ScriptedMediation final : public Platform::AdMediation {
public:
    // These three are the test's handle on the SDK: the first two are read by the screen as it
    // draws, and Calls collects the requests in the order they came.
    bool Ready = false;
    std::set<std::string> Capped;
    std::vector<std::string> Calls;

    // Metadata and initialization are accepted but not recorded, so the start of the game leaves
    // no entries of that kind in Calls.
    void SetMetaData(const std::string&, const std::string&) override {}
    void Initialize(const std::string&) override {}
    void LoadInterstitial() override { Calls.emplace_back("load"); }
    bool IsInterstitialReady() const override { return Ready; }
    bool IsPlacementCapped(const std::string& placement) const override { return Capped.contains(placement); }
    void ShowInterstitial(const std::string& placement) override { Calls.push_back("show " + placement); }
    void LaunchTestSuite() override { Calls.emplace_back("test suite"); }
    void ValidateIntegration() override { Calls.emplace_back("validate"); }
};

/// The game started as the program starts it, up to its main menu, with the console's root screen open.
class ServiceScreens : public testing::Test {
protected:
    // A constructor cannot use the fatal assertions of GoogleTest, which return from the function,
    // so a start that fails is reported and the set-up carries on.
    ServiceScreens() {
        Motor::Scene::Instance().Load("Start");
        EXPECT_TRUE(world.StepUntil([this] { return world.Logged("Showing scene MainMenu"); }));
        world.StepFrames(5);
        // The displayer is put on an object made here, so neither the test device preference nor
        // the logo is needed.
        DesignConsoleDisplayer::ShowDesignConsole(Motor::SceneObject::Create("Design Console"));
        world.Step();
    }

    void Press(const std::string& title, int index = 0) {
        gui.Click(title, index);
        world.StepFrames(2);
    }

    std::vector<std::string> Labels() const { return gui.Texts(Kind::Label); }

    // Must stay declared before world: the lambda below assigns it while world is being built, and
    // an initializer that ran later would set it back to null. The object belongs to the service
    // registry, not to the fixture.
    ScriptedMediation* mediation = nullptr;
    Testing::World world{[this] {
        Testing::RegisterGameTypes();
        Ondrel::RegisterTypes();
        ConnectDesignConsole();
        mediation = &Base::Services::Emplace<Platform::AdMediation, ScriptedMediation>();
        // The second value is made of characters that a format string or a widget label might
        // treat specially, to show that it passes through unchanged.
        Testing::ScriptedDeviceIdentifier::Install().All = {"android_id:a1b2", "advertising:%s{0}##"};
    }};
    Testing::ScriptedGui& gui = Testing::ScriptedGui::Install();
};

TEST_F(ServiceScreens, TheRootHasTheGamesRowsAndNoOthers) {
    EXPECT_THAT(gui.Texts(Kind::Button),
                ElementsAre("Save: Not Saving Changes", "Version Info (build 574)", "Player Settings", "Files",
                            "Reset Player Stats", "Game scores", "Firebase", "IronSource", "Notifications", "Graphics",
                            "Ondrel", "Logging", "Dismiss"));
    EXPECT_EQ(gui.Texts(Kind::Slider).size(), 1u) << "the time scale";
}

TEST_F(ServiceScreens, TheInstallationTokenIsNeverShownButItsButtonCopiesIt) {
    const std::string token = HeartsInit::InstallationToken().value_or("");
    const std::string id = HeartsInit::InstallationID().value_or("");
    // Needed for the checks below: every text contains the empty string, so an empty token would
    // make the search through the widgets fail for the wrong reason.
    ASSERT_FALSE(token.empty()) << "the crash reporter has answered";
    Press("Firebase");
    // The identifier is shown in full, but the token only in its masked form.
    EXPECT_THAT(Labels(), testing::IsSupersetOf({std::string("Installation ID"), id, std::string("Installation Token"),
                                                 DesignConsoleFirebaseScreen::MaskedToken(token)}));
    // Goes through all widgets, not just labels, so that the token cannot turn up in a button or a
    // title either.
    for (const auto& widget : gui.Widgets())
        EXPECT_THAT(widget.Text, testing::Not(testing::HasSubstr(token)));
    Press("Copy Firebase Installation Token to clipboard");
    // The full token reaches the clipboard, although the screen shows it masked.
    EXPECT_EQ(Motor::Clipboard::Text(), token);
    Press("Copy Firebase Installation ID to clipboard");
    EXPECT_EQ(Motor::Clipboard::Text(), id);

    // Coming back from the crash screen builds the rows again, once.
    Press("Crashlytics");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Crashlytics");
    Press("Back");
    // Two buttons here would mean that the rows had been added to the old ones on the way back.
    EXPECT_EQ(std::ranges::count(gui.Texts(Kind::Button), "Crashlytics"), 1);
}

TEST_F(ServiceScreens, TheCrashScreenLogsThrowsAndReportsWhatItSays) {
    Press("Firebase");
    Press("Crashlytics");
    Press("Log to Crashlytics");
    EXPECT_TRUE(world.Logged("Log to Crashlytics: Design console test log"));
    Press("Throw nonfatal crash");
    EXPECT_TRUE(world.Logged("non-fatal: Throw nonfatal crash: Logging a fake exception"));
    // Besides checking the report above, this empties the list, so the four errors counted below
    // come from the next four presses alone.
    EXPECT_TRUE(world.TakeErrors().empty()) << "a report, not an error";
    Press("Log Exception");
    Press("Log Assertion");
    Press("Trigger assertion failure");
    Press("Throw uncaught exception");
    const std::vector<std::string> errors = world.TakeErrors();
    // Fatal, because the lines below index the list. The errors stand in the order of the presses.
    ASSERT_EQ(errors.size(), 4u) << testing::PrintToString(errors);
    EXPECT_THAT(errors[0], testing::HasSubstr("Log Exception: This exception was never actually thrown."));
    EXPECT_THAT(errors[1], testing::HasSubstr("Logging assertion"));
    EXPECT_THAT(errors[2], testing::HasSubstr("Trigger assertion failure"));
    EXPECT_THAT(errors[3], testing::HasSubstr("Throw uncaught exception: Throwing a fake exception"));
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Crashlytics") << "the window carries on";
}

TEST_F(ServiceScreens, AForcedCrashCanBeCancelledAndOtherwiseEndsTheProcessInALaterFrame) {
    Press("Firebase");
    Press("Crashlytics");
    // Fills the delay, in the text field with index 1; the frames after it let the screen take the
    // value in before the button is pressed.
    gui.Enter("5", 1);
    world.StepFrames(2);
    Press("Trigger Motor Crash");
    EXPECT_TRUE(gui.Shows("Cancel Motor Crash Crash"));
    // Another crash screen sees the same pending crash, and cancels it.
    Press("Back");
    Press("Crashlytics");
    EXPECT_TRUE(gui.Shows("Cancel Motor Crash Crash"));
    Press("Cancel Motor Crash Crash");
    EXPECT_TRUE(gui.Shows("Trigger Motor Crash"));
    // Six seconds outlast the delay of five, so a crash that had not really been cancelled would
    // strike here.
    world.StepFor(6);
    EXPECT_TRUE(gui.Shows("Trigger Motor Crash")) << "still here";
    // This only picks the kind of crash and ends nothing by itself. It is why the child process
    // below is expected to die by SIGABRT.
    Press("Abort");
    gui.Enter("0", 1);
    world.StepFrames(2);

    // In this style the child process starts the test program afresh and runs this test from its
    // beginning, so all the presses above happen there again before the crash.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The click alone does not crash; the frames stepped after it are needed for the process to
    // end.
    EXPECT_EXIT(
        {
            gui.Click("Trigger Motor Crash");
            world.StepFrames(4);
        },
        testing::KilledBySignal(SIGABRT), "");
}

TEST_F(ServiceScreens, TheAdsScreenCopiesIdentifiersAndDrivesTheMediationSdk) {
    Press("IronSource");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Ads");
    const auto labels = Labels();
    // Makes sure that there are six labels before iterators are formed over them.
    ASSERT_GE(labels.size(), 6u);
    EXPECT_THAT(std::vector(labels.begin(), labels.begin() + 6),
                ElementsAre("--- IDs ---", "--- GDPR ---", "Status: NotRequired", "--- IronSource ---",
                            "Interstitial Status:", "None"));
    Press("Copy advertising:%s{0}##");
    // Only what follows the first part of the identifier is copied: "android_id:a1b2" gives
    // "a1b2".
    EXPECT_EQ(Motor::Clipboard::Text(), "%s{0}##");
    Press("Copy android_id:a1b2");
    EXPECT_EQ(Motor::Clipboard::Text(), "a1b2");

    // The three steps show the order of precedence. With both placements capped the status names
    // Between Hands, with one it names Between Games, and a ready ad outranks a cap that is still
    // set.
    mediation->Capped = {AdsScreen::BetweenHandsPlacement, AdsScreen::BetweenGamesPlacement};
    world.Step();
    EXPECT_TRUE(gui.Shows("Capped (Between Hands)"));
    mediation->Capped = {AdsScreen::BetweenGamesPlacement};
    world.Step();
    EXPECT_TRUE(gui.Shows("Capped (Between Games)"));
    mediation->Ready = true;
    world.Step();
    EXPECT_TRUE(gui.Shows("Ready"));

    // Between Games is still capped at this point, yet its button passes the request on: the
    // screen leaves that decision to the SDK.
    for (const char* button :
         {"Load Interstitial", "Show Between Hands Interstitial", "Show Between Games Interstitial",
          "Show Mediation Test Suite", "Validate integration (See Device Logs)"})
        Press(button);
    EXPECT_THAT(mediation->Calls, ElementsAre("load", "show betweenHandsInterstitial", "show betweenGamesInterstitial",
                                              "test suite", "validate"));

    // The constant must be off beforehand, or the press would prove nothing.
    ASSERT_FALSE(GameplayConfigurationConstants::Instance().TestGDPR);
    Press("Test GDPR");
    EXPECT_TRUE(GameplayConfigurationConstants::Instance().TestGDPR);
}

TEST_F(ServiceScreens, TheNotificationSwitchesSetTheConstantAndTheSessionsLogging) {
    Press("Notifications");
    EXPECT_THAT(gui.Texts(Kind::Toggle),
                ElementsAre("Schedule Local Notifications Immediately", "Log Notifications This Session"));
    Press("Schedule Local Notifications Immediately");
    Press("Log Notifications This Session");
    EXPECT_TRUE(GameplayConfigurationConstants::Instance().ScheduleLocalNotificationsImmediately);
    EXPECT_TRUE(Util::LocalNotificationManager::Instance().LogNotifications);
    // The second press takes the logging back, which shows that the widget is a switch and not a
    // one-way button.
    Press("Log Notifications This Session");
    EXPECT_FALSE(Util::LocalNotificationManager::Instance().LogNotifications);
}

}  // namespace
}  // namespace Zarel::DesignConsole
