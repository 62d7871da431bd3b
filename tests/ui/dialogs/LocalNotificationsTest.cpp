/*
 * Follows local notifications from their setters through the manager to a scripted plugin as JSON,
 * and back from the plugin's delivered and pending JSON. The manager is a shared instance that the
 * helpers reach on demand, so its first use can fall in the middle of a test. Pausing the engine
 * makes it save, and restarting the world shows what was kept.
 */
#include "base/io/Files.h"
#include "engine/core/Engine.h"
#include "foundation/lifecycle/Oskarn.h"
#include "support/engine/World.h"
#include "support/foundation/ErrorOf.h"
#include "support/platform/ScriptedNotifications.h"
#include "ui/notifications/LocalNotificationManager.h"

#include <gtest/gtest.h>

namespace Zarel::Util {
namespace {

class LocalNotificationsTest : public testing::Test {
protected:
    static LocalNotificationManager& Manager() { return LocalNotificationManager::Instance(); }

    // Hands back the notification after scheduling, so that a test can see that it has been
    // locked.
    static LocalNotification Schedule(std::string title, Base::DateTime when, Base::DictionaryPtr userInfo = {}) {
        LocalNotification notification;
        notification.SetTitle(std::move(title));
        notification.SetFireDate(when);
        notification.SetUserInfo(std::move(userInfo));
        Manager().ScheduleLocalNotification(notification);
        return notification;
    }

    static void PauseAndResume() {
        Motor::Engine::Instance().SetPaused(true);
        Motor::Engine::Instance().SetPaused(false);
    }

    Testing::World world;
};

TEST_F(LocalNotificationsTest, GoToThePluginAsJsonAndBecomeReadOnly) {
    const auto& plugin = Testing::ScriptedNotifications::Install();
    // The 750 milliseconds are cut off, not rounded up: the plugin gets 1700000000000. Local and
    // universal time must give the same number.
    const auto when = Base::DateTime::FromUnixMilliseconds(1'700'000'000'750);
    Schedule("A", when.ToLocalTime());
    auto sent = Schedule("B", when, std::make_shared<Base::Dictionary>(Base::Dictionary{{"n", 1}}));
    EXPECT_EQ(plugin.Scheduled.at(0), R"({"fireDate":1700000000000,"title":"A","body":""})");
    // The user info travels as a JSON string inside the JSON, hence the escaped quotes; without
    // user info the key is left out.
    EXPECT_EQ(plugin.Scheduled.at(1), R"({"fireDate":1700000000000,"title":"B","body":"","extras":"{\"n\":1}"})");
    EXPECT_EQ(Testing::ErrorOf<Base::InvalidOperationError>([&] { sent.SetTitle("C"); }), "Notification is read-only");
}

TEST_F(LocalNotificationsTest, SurviveARestartUntilTheyAreDue) {
    // The manager's first use comes as late as the pause itself.
    Oskarn::Instance().OnPause += [] {
        Schedule("Soon", Base::DateTime::UtcNow().AddMinutes(1));
        // The heart checks that text beyond ASCII survives saving and loading.
        Schedule("Tomorrow ♥", Base::DateTime::Now().AddDays(1));
    };
    Motor::Engine::Instance().SetPaused(true);
    // The world ends as if killed, so what comes back must have been saved by the pause, including
    // what its own handlers scheduled.
    world.Restart(Testing::World::Ending::Killed);
    EXPECT_EQ(Manager().ScheduledLocalNotifications()->size(), 2u);
    // Two minutes pass, which makes the one-minute notification due and leaves tomorrow's as the
    // first entry.
    world.Step(120);
    EXPECT_EQ(Manager().ScheduledLocalNotifications()->at(0).Title(), "Tomorrow ♥");

    Manager().CancelAllLocalNotifications();
    // The cancellation has to outlast a restart as well, or the old schedule would return.
    world.Restart();
    EXPECT_TRUE(Manager().ScheduledLocalNotifications()->empty());
}

TEST_F(LocalNotificationsTest, ADamagedScheduleIsSetAside) {
    // Well-formed JSON with a number under "pending". It is written before the manager's first
    // use, which is when the file is read.
    Base::WriteFileAtomically(world.DataDirectory() / "notifications.json", R"({"version": 1, "pending": 3})");
    EXPECT_TRUE(Manager().ScheduledLocalNotifications()->empty());
    EXPECT_TRUE(Base::FileExists(world.DataDirectory() / "notifications.json.damaged"));
}

TEST_F(LocalNotificationsTest, AreCollectedOneAtATimeAndSavedOnlyAfterAChange) {
    auto& plugin = Testing::ScriptedNotifications::Install();
    plugin.Delivered = {R"({"title":"A"})", R"({"extras":"[]"})", "nonsense", "{}"};
    EXPECT_EQ(Manager().LocalNotificationCount(), 2);
    // Without extras the user info is an empty dictionary; with extras that are not a JSON object
    // it is null.
    EXPECT_TRUE(Manager().GetLocalNotification(0).UserInfo()->empty());
    EXPECT_FALSE(Manager().GetLocalNotification(1).UserInfo());
    EXPECT_THROW(Manager().GetLocalNotification(2), Base::RangeError);

    Manager().ClearLocalNotifications();
    PauseAndResume();
    PauseAndResume();
    EXPECT_TRUE(world.Logged("Unable to parse received local notification: nonsense"));
    // Of the two that remained, the unreadable one is logged and skipped, and "{}" still counts as
    // a notification.
    EXPECT_EQ(Manager().ReceivedLocalNotifications().size(), 1u);
    // Two pauses but one save, as nothing changed between them.
    EXPECT_EQ(plugin.Saves, 1);

    // Malformed answers give an empty list, unlike a missing plugin, which gives null in the next
    // test.
    for (const std::optional<std::string>& malformed : {std::optional<std::string>(), {"{}"}, {"[1]"}}) {
        plugin.Pending = malformed;
        EXPECT_TRUE(Manager().ScheduledLocalNotifications()->empty());
    }
    EXPECT_FALSE(world.TakeErrors().empty());
}

TEST_F(LocalNotificationsTest, OnlyWarnWithoutThePlugin) {
    Testing::ScriptedNotifications::Install().Missing = true;
    // The notification is locked even though it could not be scheduled.
    EXPECT_TRUE(Schedule("A", Base::DateTime::Now()).ReadOnly());
    EXPECT_FALSE(Manager().ScheduledLocalNotifications());
    EXPECT_TRUE(world.Logged("JavaClass is null - not scheduling local notification"));
    EXPECT_EQ(world.TakeErrors().size(), 2u);
}

}  // namespace
}  // namespace Zarel::Util
