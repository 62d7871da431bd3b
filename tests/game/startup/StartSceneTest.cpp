#include "backend/RegisterTypes.h"
#include "content/startup/LoadMainScreen.h"
#include "engine/core/Time.h"
#include "engine/preferences/Preferences.h"
#include "engine/scene/Scene.h"
#include "foundation/constants/GameplayConfigurationConstantsManager.h"
#include "foundation/lifecycle/StartupHooks.h"
#include "game/menus/DialogController.h"
#include "game/menus/TapEnable.h"
#include "game/startup/GameplayConfigurationConstants.h"
#include "game/startup/HeartsInit.h"
#include "platform/AdMediation.h"
#include "platform/Consent.h"
#include "platform/CrashReporting.h"
#include "platform/GameServicesClient.h"
#include "platform/NextFrameCalls.h"
#include "platform/NotificationPackage.h"
#include "platform/Settings.h"
#include "support/engine/World.h"
#include "support/game/GameTypes.h"
#include "support/platform/ScriptedDeviceIdentifier.h"
#include "support/ui/Finger.h"
#include "ui/controls/Button.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Journal = std::vector<std::string>;

/// Each outside party of the start-up writes what it is asked into one journal, and answers in the next frame.
class Party {
public:
    explicit Party(Journal& journal) : journal(journal) {}

protected:
    void Note(std::string entry) { journal.push_back(std::move(entry)); }
    /// Notes the answer when it is given.
    void Later(std::string entry, Base::Action answer) {
        // The call outlives this function, so it takes over the entry and the answer. It also
        // holds on to the party, which has to be alive in the next frame.
        later.Add([this, entry = std::move(entry), answer = std::move(answer)] {
            // Noted before the answer is given, so that whatever the answer sets off lands after
            // it in the journal.
            Note(entry);
            answer();
        });
    }

private:
    Journal& journal;
    Platform::NextFrameCalls later;
};

// The journaling side is inherited privately, so the game sees only the platform's interface. The
// inherited constructor lets the service be made from the journal alone.
class JournalingGameServices final : public Platform::GameServicesClient, Party {
public:
    using Party::Party;

    void Activate(bool debugLogging) override {
        Note(fmt::format("game services: activate, logging {}", debugLogging));
    }
    void Authenticate(SignInAnswer answer) override {
        Note("game services: sign in");
        Later("game services: signed in", [this, answer] {
            // Set before the answer is given, so that code which asks for the state from within
            // the answer already sees the sign-in.
            signedIn = true;
            answer(true);
        });
    }
    bool IsAuthenticated() const override { return signedIn; }
    void LoadPlayerScore(std::string_view board, ScoreAnswer answer) override {
        Note("game services: read " + std::string(board));
        // An empty score means that the board holds none for the player. The start-up asks for the
        // next board only after this answer, which is why reads and answers alternate in the
        // expected list.
        Later("game services: no score", [answer] { answer(std::nullopt); });
    }
    // Reports and screens leave no entry, so the exact list of game service entries says nothing
    // about them.
    void ReportProgress(std::string_view, double) override {}
    void ReportScore(std::string_view, std::int64_t) override {}
    void ShowAchievements() override {}
    void ShowLeaderboards() override {}

private:
    bool signedIn = false;
};

class JournalingConsent final : public Platform::Consent, Party {
public:
    using Party::Party;

    // Stays unknown even after an update has been answered.
    Platform::ConsentStatus Status() const override { return Platform::ConsentStatus::Unknown; }
    void Update(const Platform::ConsentRequest& request, Done done) override {
        const auto& debug = request.DebugSettings;
        const bool europe = debug.DebugGeography == Platform::ConsentDebugSettings::Geography::EuropeanEconomicArea;
        // With the European setting and one device the entry reads "under age false, in Europe,
        // test devices" followed by that device's hash; several hashes would be separated by
        // spaces. The comma comes with the place's own wording.
        Note(fmt::format("consent: update, under age {}, {} test devices {}", request.TagForUnderAgeOfConsent,
                         europe ? "in Europe," : "anywhere,", fmt::join(debug.TestDeviceHashedIds, " ")));
        // An empty value reports success, where a text reports an error.
        Later("consent: updated", [done] { done(std::nullopt); });
    }
    void LoadAndShowFormIfRequired(Done done) override {
        Note("consent: form if required");
        // Answers with an error on purpose, to show that the start-up logs it and carries on.
        Later("consent: no form", [done] { done("no form today"); });
    }
};

class JournalingAds final : public Platform::AdMediation, Party {
public:
    using Party::Party;

    void SetMetaData(const std::string& key, const std::string& value) override { Note("ads: " + key + "=" + value); }
    // There is no answer to wait for here, so the advertising entries stop at this call.
    void Initialize(const std::string& appKey) override { Note("ads: initialize " + appKey); }
    void LoadInterstitial() override {}
    bool IsInterstitialReady() const override { return false; }
    bool IsPlacementCapped(const std::string&) const override { return false; }
    void ShowInterstitial(const std::string&) override {}
    void LaunchTestSuite() override {}
    void ValidateIntegration() override {}
};

class JournalingCrashReports final : public Platform::CrashReporting, Party {
public:
    using Party::Party;

    void CheckAndFixDependencies(Answer status) override {
        Note("crash reports: check dependencies");
        // The start-up starts the reports and asks for the identifiers only after this answer.
        Later("crash reports: available", [status] { status(std::string(Available)); });
    }
    void Start() override { Note("crash reports: start"); }
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override {
        Note(fmt::format("crash reports: uncaught are fatal {}", fatal));
    }
    void GetInstallationId(Answer id) override {
        Note("crash reports: installation id");
        // The identifier and the token get different values, so that a mix-up between the two
        // would show in the test.
        Later("crash reports: id-7", [id] { id("id-7"); });
    }
    void GetInstallationToken(bool forceRefresh, Answer token) override {
        Note(fmt::format("crash reports: installation token, refresh {}", forceRefresh));
        Later("crash reports: token-8", [token] { token("token-8"); });
    }
    void Log(const std::string&) override {}
    void LogNonFatal(const std::exception&) override {}
};

// Unlike the other parties that are asked for something, this one answers nothing later: its
// entries appear at the moment of the call.
class JournalingReminders final : public Platform::NotificationPackage, Party {
public:
    using Party::Party;

    void Initialize(const Platform::NotificationChannel& channel) override {
        Note("reminders: channel " + channel.Id + ", " + channel.Name + ", " + channel.Description);
    }
    void RequestPermission() override { Note("reminders: ask permission"); }
    void Send(const Platform::ChannelNotification& reminder, const std::string& channel) override {
        // Only the text and the channel are noted, so the test says nothing about when a reminder
        // is due.
        Note("reminders: send " + reminder.Text + " on " + channel);
    }
    void CancelAllDelivered() override { Note("reminders: cancel delivered"); }
    void CancelAllScheduled() override { Note("reminders: cancel scheduled"); }
};

/// The real start scene, which leads to the main menu, with every outside party and every hook of a later layer
/// writing into one journal, on a test device.
class StartScene : public testing::Test {
protected:
    // Runs after the world has been built and before a test loads a scene, so the start-up already
    // finds the switch set.
    StartScene() { Motor::Preferences::SetInt("isATestDevice", 1); }

    /// Steps until the main menu shows and all that the start-up set going has answered, and returns the journal.
    Journal StartUp() {
        Motor::Scene::Instance().Load("Start");
        EXPECT_TRUE(world.StepUntil([this] { return world.Logged("Showing scene MainMenu"); }));
        // An answer may lead to another question, and each such step takes a frame. The extra
        // frames let the chains that are still running come to their end.
        world.StepFrames(5);
        // Hands the entries over and leaves the journal empty, so that a test sees afterwards only
        // what its own steps add.
        return std::exchange(journal, {});
    }

    /// Whether the journal holds these entries in this order, whatever comes between them.
    static bool InOrder(const Journal& entries, const Journal& expected) {
        // Each search begins behind the last match, so an entry expected twice must occur twice.
        // In the journal a, b, a the list a, a is found, but b, b is not: after the first b only
        // an a is left.
        auto next = entries.begin();
        for (const std::string& entry : expected) {
            next = std::find(next, entries.end(), entry);
            if (next == entries.end())
                return false;
            ++next;
        }
        return true;
    }

    static Journal Only(const Journal& entries, std::string_view prefix) {
        Journal kept;
        std::ranges::copy_if(entries, std::back_inserter(kept),
                             [&](const std::string& entry) { return entry.starts_with(prefix); });
        return kept;
    }

    // Writes nothing itself but returns an action that will, for use as a hook. The action keeps
    // its own copy of the entry.
    Base::Action Note(std::string entry) {
        return [this, entry] { journal.push_back(entry); };
    }

    void Install() {
        // The types are registered before a scene is loaded, since its objects are built from
        // them.
        Testing::RegisterGameTypes();
        Zarel::Ondrel::RegisterTypes();

        Base::Services::Emplace<Platform::GameServicesClient, JournalingGameServices>(journal);
        Base::Services::Emplace<Platform::Consent, JournalingConsent>(journal);
        Base::Services::Emplace<Platform::AdMediation, JournalingAds>(journal);
        Base::Services::Emplace<Platform::CrashReporting, JournalingCrashReports>(journal);
        Base::Services::Emplace<Platform::NotificationPackage, JournalingReminders>(journal);
        Testing::ScriptedDeviceIdentifier::Install();
        Platform::Settings::Instance().Set("AdMediationAppKey", "0a1b2c3d4");

        // The framework's own first and last steps stand for all of its share.
        Zarel::Util::StartupHooks& framework = Zarel::Util::StartupHooks::Instance();
        // Two hooks are enough to mark where the framework begins and ends; the game's entries
        // have to follow the second.
        framework.InitializeWebConnection = Note("framework: first step");
        framework.InitializeCurrencies = Note("framework: last step");

        HeartsInit::Hooks& game = HeartsInit::Hooks::Instance();
        game.SetConsoleMainScreen = Note("console: root screen");
        game.RegisterDevice = [this] {
            // The frame rate is read when the hook is called, not when it is installed, so the
            // entry shows that the game set it before registering the device.
            journal.push_back(fmt::format("device: register at {} fps", Motor::Time::TargetFrameRate()));
        };

        Zarel::Util::LoadMainScreen::Hooks& loader = Zarel::Util::LoadMainScreen::Hooks::Instance();
        loader.CacheDeviceUIDNow = Note("loader: fresh device id");
        loader.LogAppLaunch = Note("loader: launch logged");
        loader.IsDeviceUIDKnown = [this] {
            journal.emplace_back("loader: device id known");
            // Answering yes at once lets the loader go on to the main menu.
            return true;
        };

        TapEnable::Hooks::Instance().ToggleDesignConsole = Note("console: toggled");
    }

    // Declared before the world, whose construction runs Install and gives the parties a reference
    // to it. It also outlives the world for the same reason.
    Journal journal;
    Testing::World world{[this] { Install(); }};
};

TEST_F(StartScene, TheGameFollowsTheFrameworkAndTheLoaderFollowsTheGameInTheOrderOfTheStartObject) {
    // A tester's switch comes from the stored slot of constants, not from what was in force before.
    namespace Manager = Zarel::Util::GameplayConfigurationConstantsManager;
    // The constant is switched on, saved to slot 3 and switched off again in memory. The consent
    // entry "in Europe" can then come only from the stored slot, which the preference below
    // selects.
    GameplayConfigurationConstants::Instance().TestGDPR = true;
    ASSERT_TRUE(Manager::SaveFile(3));
    GameplayConfigurationConstants::Instance().TestGDPR = false;
    Motor::Preferences::SetInt(Manager::PlayerPrefsSaveSlotKey, 3);

    const Journal started = StartUp();
    const Journal startup{
        "framework: first step", "framework: last step",
        // The game's start-up component, first of those that answer the framework.
        "console: root screen", "game services: activate, logging true", "game services: sign in",
        "device: register at 30 fps",
        "consent: update, under age false, in Europe, test devices 5F2E19AFA77A6A91CB71FD136D220344",
        "ads: is_test_suite=enable", "ads: initialize 0a1b2c3d4", "crash reports: check dependencies",
        // The reminders, which sit next on that object.
        "reminders: channel general_notifications, General Notifications, General app notifications and alerts",
        "reminders: cancel delivered", "reminders: cancel scheduled", "reminders: cancel delivered",
        "reminders: cancel scheduled", "reminders: send Play your first game! on general_notifications",
        "reminders: send Hearts has stood the test of time... And Quib Hearts is a classic worthy of your return. on "
        "general_notifications",
        "reminders: ask permission",
        // Then the loader, which waits for the device.
        "loader: fresh device id", "loader: launch logged", "loader: device id known"};
    // Other entries, such as answers that arrive in between, may lie among these; a failure prints
    // the whole journal.
    EXPECT_TRUE(InOrder(started, startup)) << testing::PrintToString(started);
    // The list above names only two of the reminders, so their number is checked separately.
    EXPECT_EQ(Only(started, "reminders: send").size(), 8U);

    // What the start-up set going answers later, each party in its own order; the boards wait for the sign-in.
    EXPECT_THAT(Only(started, "game services"),
                ElementsAre("game services: activate, logging true", "game services: sign in",
                            "game services: signed in", "game services: read leaderboard_wins",
                            "game services: no score", "game services: read leaderboard_win_streak",
                            "game services: no score", "game services: read leaderboard_shoot_the_moons",
                            "game services: no score"));
    // Entry 6, counted from zero, is the consent update. Adding or removing a line before it in
    // that list means changing this index too.
    EXPECT_THAT(Only(started, "consent"),
                ElementsAre(startup[6], "consent: updated", "consent: form if required", "consent: no form"));
    // The form's error reaches the log, and the rest of the start-up has run all the same.
    EXPECT_TRUE(world.Logged("Error showing consent form. no form today"));
    EXPECT_THAT(Only(started, "crash reports"),
                ElementsAre("crash reports: check dependencies", "crash reports: available", "crash reports: start",
                            "crash reports: uncaught are fatal true", "crash reports: installation id",
                            "crash reports: id-7", "crash reports: installation token, refresh false",
                            "crash reports: token-8"));
    EXPECT_EQ(HeartsInit::InstallationID(), "id-7");
    EXPECT_EQ(HeartsInit::InstallationToken(), "token-8");

    // The main menu's scene hands out the shared template and sounds before anything can be pressed.
    EXPECT_TRUE(DialogController::Prefab());
    EXPECT_TRUE(Zarel::Ui::Button::ClickSound());
}

TEST_F(StartScene, TheLogosTapsCountFromNothingEachTimeTheMenuIsLoaded) {
    // The returned entries are of no interest here; the call matters because it brings up the menu
    // and leaves the journal empty.
    StartUp();
    const auto tapLogo = [this](int times) {
        // Where the picture is; the taps reach the object over it while that is there.
        const auto logo = Motor::Scene::Instance().Find("Stage/Screens/MainMenu/Logo");
        // The logo is looked up on each call, since loading the menu again replaces the scene's
        // objects.
        ASSERT_TRUE(logo);
        for (int tap = 0; tap < times; ++tap)
            Testing::Finger(world).Tap(*logo);
        // Gives the object that counts the taps time to act and to be removed.
        world.StepFrames(2);
    };
    // Finds nothing once the counting object has gone, which is how the test notices its removal.
    const auto logoTaps = [] { return Motor::Scene::Instance().Find("Stage/Screens/MainMenu/LogoTaps"); };

    // One tap short of the number needed, nothing may happen; the single tap that follows has to
    // make the difference.
    tapLogo(TapEnable::TapsToToggle - 1);
    EXPECT_THAT(journal, IsEmpty());
    tapLogo(1);
    EXPECT_THAT(journal, ElementsAre("console: toggled"));
    EXPECT_FALSE(logoTaps());
    // Only the object over the logo goes; the picture itself stays.
    EXPECT_TRUE(Motor::Scene::Instance().Find("Stage/Screens/MainMenu/Logo")->ActiveInHierarchy());

    // Enough taps for two more toggles. The journal has not been cleared, so the one entry in it
    // is still the first.
    tapLogo(2 * TapEnable::TapsToToggle);
    EXPECT_THAT(journal, ElementsAre("console: toggled")) << "Once gone, the taps count nothing";

    Motor::Scene::Instance().Load("MainMenu");
    // Loading brings a new counting object; tapping before it is there would count nothing.
    ASSERT_TRUE(world.StepUntil([&] { return logoTaps() != nullptr; }));
    world.StepFrames(2);
    // Drops the earlier toggle and anything the load has written, so that the next checks see the
    // new taps alone.
    journal.clear();
    // The same count as the first time: a number carried over from before would make the toggle
    // come early.
    tapLogo(TapEnable::TapsToToggle - 1);
    EXPECT_THAT(journal, IsEmpty());
    tapLogo(1);
    EXPECT_THAT(journal, ElementsAre("console: toggled"));
}

}  // namespace
