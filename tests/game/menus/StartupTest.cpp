/*
 * Runs the game's start-up components inside a simulated world and checks what they leave behind:
 * consent and ad calls, loaded constants, shared UI assets and scheduled reminders. Recording
 * services are installed in place of platform ones before a component initializes, and the tests
 * then compare the calls those services collected. Much of the state is reached through singletons
 * and preferences, so the order matters: services, settings and clock are set first, then
 * initialization runs, then the results are read.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/preferences/Preferences.h"
#include "engine/resources/Template.h"
#include "foundation/constants/GameplayConfigurationConstantsManager.h"
#include "game/RegisterTypes.h"
#include "game/menus/DialogController.h"
#include "game/records/PersistentData.h"
#include "game/records/Stats.h"
#include "game/startup/GameplayConfigurationConstants.h"
#include "game/startup/HeartsInit.h"
#include "game/startup/HeartsLocalNotifications.h"
#include "game/startup/Initialize.h"
#include "platform/Consent.h"
#include "platform/NotificationPackage.h"
#include "platform/Settings.h"
#include "support/engine/World.h"
#include "support/game/Position.h"
#include "support/platform/ScriptedAdMediation.h"
#include "support/platform/ScriptedDeviceIdentifier.h"
#include "ui/controls/Button.h"
#include "ui/notifications/LocalNotificationManager.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Keeps every update request and reports an Unknown status. Neither Update nor
// LoadAndShowFormIfRequired invokes its Done callback, so whatever a test sees after start-up
// happened without an answer from the consent flow.
struct RecordingConsent final : Platform::Consent {
    static RecordingConsent& Install() { return Base::Services::Emplace<Platform::Consent, RecordingConsent>(); }

    std::vector<Platform::ConsentRequest> Requests;

    Platform::ConsentStatus Status() const override { return Platform::ConsentStatus::Unknown; }
    void Update(const Platform::ConsentRequest& request, Done) override { Requests.push_back(request); }
    void LoadAndShowFormIfRequired(Done) override {}
};

struct RecordingReminders final : Platform::NotificationPackage {
    static RecordingReminders& Install() {
        return Base::Services::Emplace<Platform::NotificationPackage, RecordingReminders>();
    }

    std::vector<std::string> Pending;

    void Initialize(const Platform::NotificationChannel&) override {}
    void RequestPermission() override {}
    void CancelAllDelivered() override {}
    // Clearing the list makes Pending mirror what is still scheduled rather than a history. The
    // reminder test schedules three times and counts 7 at the end; without this, the eight entries
    // of its first schedule would still be there.
    void CancelAllScheduled() override { Pending.clear(); }
    void Send(const Platform::ChannelNotification& reminder, const std::string& channel) override {
        // Flattens a reminder into one comparable string. The pattern carries weekday and day but
        // no month, so "Mon 16" and "Thu 16" are told apart only by the weekday.
        Pending.push_back(reminder.FireTime.ToString("ddd d HH:mm:ss ") + reminder.Text + " on " + channel);
    }
};

// GoogleTest builds a new fixture for each test, so each one gets its own world, with the game's
// types registered before the test body runs.
struct Startup : testing::Test {
    Testing::World world{RegisterGameTypes};
};

// One parameter set for Sdks: the first switch travels through the saved constants, the second
// through a preference.
struct Constants {
    bool TestGDPR;
    bool TestDevice;
};

struct Sdks : Startup, testing::WithParamInterface<Constants> {};

TEST_P(Sdks, GetTheTestersBehaviourOnlyWhereTheyAskedForIt) {
    const auto [testGDPR, testDevice] = GetParam();
    auto& consent = RecordingConsent::Install();
    auto& ads = Testing::ScriptedAdMediation::Install();
    Testing::ScriptedDeviceIdentifier::Install();
    Platform::Settings::Instance().Set("AdMediationAppKey", "0a1b2c3d4");
    Motor::Preferences::SetInt("isATestDevice", testDevice ? 1 : 0);

    // The switch reaches the start-up through the stored slot of constants, as a tester's would.
    GameplayConfigurationConstants::Instance().TestGDPR = testGDPR;
    // Slot 2 now holds the value under test. The next line flips the value in memory, so the
    // expectations can only hold if start-up really loads the slot named by the preference.
    ASSERT_TRUE(Zarel::Util::GameplayConfigurationConstantsManager::SaveFile(2));
    GameplayConfigurationConstants::Instance().TestGDPR = !testGDPR;
    Motor::Preferences::SetInt(Zarel::Util::GameplayConfigurationConstantsManager::PlayerPrefsSaveSlotKey, 2);

    world.Add<HeartsInit>().DoInitialization();
    EXPECT_EQ(Motor::Time::TargetFrameRate(), 30);
    // Exactly one request must have been made; this is an ASSERT because the following lines index
    // element 0.
    ASSERT_EQ(consent.Requests.size(), 1u);
    EXPECT_FALSE(consent.Requests[0].TagForUnderAgeOfConsent);
    using Geography = Platform::ConsentDebugSettings::Geography;
    // With the switch off, the expected settings are default-constructed, so a forced geography or
    // test device leaking into an ordinary start fails the comparison.
    const Platform::ConsentDebugSettings debug =
        testGDPR ? Platform::ConsentDebugSettings{Geography::EuropeanEconomicArea, {"5F2E19AFA77A6A91CB71FD136D220344"}}
                 // of "test-device"
                 : Platform::ConsentDebugSettings{};
    EXPECT_EQ(consent.Requests[0].DebugSettings, debug);
    // The whole call list is compared, which fixes both order and count: on a test device the test
    // suite flag must come before Initialize, and otherwise Initialize must be the only call.
    std::vector<std::string> calls{"Initialize 0a1b2c3d4"};
    if (testDevice)
        calls.insert(calls.begin(), "is_test_suite=enable");
    EXPECT_EQ(ads.Calls, calls);
}

INSTANTIATE_TEST_SUITE_P(Startup, Sdks,
                         testing::Values(Constants{false, false}, Constants{false, true}, Constants{true, false}));

TEST_F(Startup, TheGamesConstantsComeBackFromTheirSlotWithEveryField) {
    namespace Manager = Zarel::Util::GameplayConfigurationConstantsManager;
    GameplayConfigurationConstants& tuned = GameplayConfigurationConstants::Instance();
    tuned.TestGDPR = true;
    tuned.ScheduleLocalNotificationsImmediately = true;
    tuned.LocalTimeDayOffset = 4;
    tuned.SetUseLocalTime(true);
    tuned.SetOverrideReachability(Platform::NetworkReachability::ReachableViaCarrierDataNetwork);
    tuned.DesignConsoleValueOverrides()["gold"] = 1.5;
    // SaveFile is given NoSlot below, so this preference is the only thing in the test that names
    // slot 5. It has to be set before saving.
    Motor::Preferences::SetInt(Manager::PlayerPrefsSaveSlotKey, 5);
    ASSERT_TRUE(Manager::SaveFile(Manager::NoSlot));
    world.Restart();

    // Fetched anew after the restart instead of reusing the earlier reference, so the checks read
    // the object that is current now.
    const GameplayConfigurationConstants& loaded = GameplayConfigurationConstants::Instance();
    EXPECT_TRUE(loaded.TestGDPR && loaded.ScheduleLocalNotificationsImmediately && loaded.UseLocalTime());
    EXPECT_EQ(loaded.LocalTimeDayOffset, 4);
    EXPECT_EQ(loaded.OverrideReachability(), Platform::NetworkReachability::ReachableViaCarrierDataNetwork);
    // Read through the manager rather than the game's own class, which shows that both routes lead
    // to the loaded override.
    EXPECT_EQ(Manager::Instance()->DesignConsoleValueOverrides()["gold"], 1.5);
}

TEST_F(Startup, ConstantsOfAnotherClassGiveWayToTheGamesDefaults) {
    // Only the type matters here: it shares the default base class but is not the game's own
    // constants class, so it cannot be adopted as such.
    struct Foreign final : Zarel::Util::DefaultGameplayConfigurationConstants {
        std::shared_ptr<IConstants> ResetToDefaults() override { return nullptr; }
        std::shared_ptr<IConstants> LoadFromInstance(std::shared_ptr<IConstants> loaded) override { return loaded; }
    };
    GameplayConfigurationConstants& tuned = GameplayConfigurationConstants::Instance();
    // Both flags are raised first so that finding them false afterwards proves fresh defaults, not
    // values carried over.
    tuned.TestGDPR = tuned.ScheduleLocalNotificationsImmediately = true;
    // The result must be a new object that has also become the singleton, hence the two pointer
    // comparisons that follow.
    const auto installed = tuned.LoadFromInstance(std::make_shared<Foreign>());
    EXPECT_NE(installed.get(), &tuned);
    EXPECT_EQ(installed.get(), &GameplayConfigurationConstants::Instance());
    EXPECT_FALSE(GameplayConfigurationConstants::Instance().TestGDPR ||
                 GameplayConfigurationConstants::Instance().ScheduleLocalNotificationsImmediately);
}

TEST_F(Startup, TheSharedTemplateAndSoundsAreHandedOutOnce) {
    // Builds an object from a template with the same dialog path each time but a caller-chosen
    // click sound. Since the second call names another sound, a replaced clip would show in the
    // clip's name.
    const auto initialize = [](std::string_view click) -> Motor::SceneObject& {
        return Motor::Template::Parse(R"({"Initialize": {"DialogTemplate": "menus/Dialog", "ButtonClickSound": ")" +
                                      std::string(click) + R"("}})")
            ->Instantiate();
    };
    Motor::SceneObject& first = initialize("sounds/button-click");
    const auto dialog = DialogController::Prefab();
    Motor::SceneObject& second = initialize("sounds/card-deal");
    // The step runs before the checks because the last one expects the Initialize components to be
    // gone from both objects.
    world.Step();
    EXPECT_EQ(DialogController::Prefab(), dialog);
    ASSERT_TRUE(Zarel::Ui::Button::ClickSound());
    EXPECT_EQ(Zarel::Ui::Button::ClickSound()->Name, "button-click");
    EXPECT_FALSE(first.GetComponent<Initialize>() || second.GetComponent<Initialize>());
}

TEST_F(Startup, RemindersComeAtTheTimeOfDayTheGameWasStarted) {
    auto& reminders = RecordingReminders::Install();
    world.Clock().SetLocalOffset(Base::TimeSpan::FromHours(2));
    world.Clock().SetUtcNow(Base::DateTime(2026, 3, 2, 7, 15, 0, Base::DateTimeKind::Utc));  // a Monday, 09:15 here
    // Initialization happens at 07:15 UTC, which is 09:15 with the two-hour offset. Moving the
    // clock to 18:30 local before scheduling shows that reminders take their time of day from
    // start-up, not from the moment of scheduling.
    world.Add<HeartsLocalNotifications>().DoInitialization();

    world.Clock().SetUtcNow(Base::DateTime(2026, 3, 2, 16, 30, 0, Base::DateTimeKind::Utc));
    Zarel::Util::LocalNotificationManager::Instance().LogNotifications = true;
    HeartsLocalNotifications::ScheduleLocalNotifications();
    EXPECT_TRUE(world.Logged("Scheduling notification \"Play your first game!\" at 03/03/2026 09:15:00"));
    // The reminders fall 1, 2, 4, 7, 14, 21, 45 and 90 days after the current day, all at 09:15.
    // ElementsAre also checks their order and that there are no others.
    EXPECT_THAT(reminders.Pending,
                ElementsAre("Tue 3 09:15:00 Play your first game! on general_notifications",
                            "Wed 4 09:15:00 Suit up and play some Hearts! on general_notifications",
                            "Fri 6 09:15:00 Don't bid adieu just yet! on general_notifications",
                            "Mon 9 09:15:00 How much longer can you stand to delay your triumphant return? on "
                            "general_notifications",
                            "Mon 16 09:15:00 Did you know it's best to play Hearts two weeks after you last played "
                            "Hearts? on general_notifications",
                            "Mon 23 09:15:00 Start another game of Quib Hearts! on general_notifications",
                            "Thu 16 09:15:00 Hello... Is it Quib Hearts you're looking for? on general_notifications",
                            "Sun 31 09:15:00 Hearts has stood the test of time... And Quib Hearts is a classic worthy "
                            "of your return. on general_notifications"));

    // A saved game changes the first nudge; a played one leaves it out; testers can have them all within seconds.
    Testing::Position table(world.Add<Zarel::Ui::ActionRunner>());
    PersistentData::SaveGame(table.Game);
    HeartsLocalNotifications::ScheduleLocalNotifications();
    EXPECT_THAT(reminders.Pending.front(), testing::HasSubstr("Finish your first game!"));

    // A game that ended without being completed still counts as played, so the first-game nudge
    // disappears and seven of the eight reminders remain.
    Stats::Instance().FinishGame(table.Game, /*completed=*/false);
    GameplayConfigurationConstants::Instance().ScheduleLocalNotificationsImmediately = true;
    HeartsLocalNotifications::ScheduleLocalNotifications();
    ASSERT_EQ(reminders.Pending.size(), 7u);
    // In immediate mode the day offsets act as seconds from the current time: the 2-day reminder
    // fires at 18:30:02 and the 90-day one at 18:31:30.
    EXPECT_THAT(reminders.Pending.front(), testing::StartsWith("Mon 2 18:30:02 Suit up"));
    EXPECT_THAT(reminders.Pending.back(), testing::StartsWith("Mon 2 18:31:30 Hearts has stood"));
}

}  // namespace
