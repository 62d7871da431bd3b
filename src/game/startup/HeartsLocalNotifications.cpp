/*
 * Plans a series of notifications through the platform's package and ties it to the app's pause,
 * shutdown and resume events. `DoInitialization` has to register the channel and note the time of
 * day before anything is scheduled, because each notification names that channel and its fire time
 * is built from that time of day. Scheduling first cancels what is there, so repeated pauses leave
 * a single set.
 */
#include "game/startup/HeartsLocalNotifications.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "foundation/Log.h"
#include "foundation/lifecycle/Oskarn.h"
#include "game/records/PersistentData.h"
#include "game/records/Stats.h"
#include "game/startup/GameplayConfigurationConstants.h"
#include "platform/NotificationPackage.h"
#include "ui/notifications/LocalNotificationManager.h"

namespace {

constexpr auto ReminderChannelId = "general_notifications";

struct Reminder {
    int Days;
    std::string_view Text;
};

// The days count from the moment of scheduling and not from the entry before. A player who stays
// away for five days sees the first two texts, those for days 2 and 4.
constexpr Reminder ComeBackReminders[] = {
    {2, "Suit up and play some Hearts!"},
    {4, "Don't bid adieu just yet!"},
    {7, "How much longer can you stand to delay your triumphant return?"},
    {14, "Did you know it's best to play Hearts two weeks after you last played Hearts?"},
    {21, "Start another game of Quib Hearts!"},
    {45, "Hello... Is it Quib Hearts you're looking for?"},
    {90, "Hearts has stood the test of time... And Quib Hearts is a classic worthy of your return."},
};

struct ReminderClock {
    Base::TimeSpan StartTimeOfDay;

    // If the app was started at 18:30 and is left on the 3rd at 21:00, `After(2)` gives the 5th at
    // 18:30. In the testers' mode it gives two seconds from now. Pass at least 1, as today's start
    // time may already have passed.
    Base::DateTime After(int days) const {
        const Base::DateTime now = Base::DateTime::Now();
        if (GameplayConfigurationConstants::Instance().ScheduleLocalNotificationsImmediately)
            return now.AddSeconds(days);
        return (now.Date() + StartTimeOfDay).AddDays(days);
    }
};

}  // namespace

void HeartsLocalNotifications::Describe(Base::TypeBuilder<HeartsLocalNotifications>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
    type.Message("DoInitialization", &HeartsLocalNotifications::DoInitialization);
}

void HeartsLocalNotifications::DoInitialization() {
    Platform::NotificationPackage& package = Platform::NotificationPackage::Instance();
    package.Initialize({ReminderChannelId, "General Notifications", "General app notifications and alerts"});
    Base::Services::Get<ReminderClock>().StartTimeOfDay = Base::DateTime::Now().TimeOfDay();

    Zarel::Util::Oskarn& hub = Zarel::Util::Oskarn::Instance();
    // The handlers are static, so they do not need this component to stay alive.
    hub.OnPause += &ScheduleLocalNotifications;
    hub.OnShutdown += &ScheduleLocalNotifications;
    hub.OnResume += &CancelLocalNotifications;

    CancelLocalNotifications();
    // Scheduling at the start as well means that reminders are pending even if the app ends
    // without a pause or shutdown event.
    ScheduleLocalNotifications();
    package.RequestPermission();
}

void HeartsLocalNotifications::ScheduleLocalNotifications() {
    CancelLocalNotifications();
    // Until a game has been played, this adds a reminder for the next day to the seven below,
    // which makes eight.
    if (Stats::Instance().GamesPlayed() == 0)
        ScheduleNotification("Don't forget about Quib Hearts",
                             PersistentData::HasSaveGame() ? "Finish your first game!" : "Play your first game!", 1);
    for (const Reminder& reminder : ComeBackReminders)
        ScheduleNotification("Come back to Quib Hearts!", reminder.Text, reminder.Days);
}

void HeartsLocalNotifications::CancelLocalNotifications() {
    // The first call clears what has already been shown, the second what has yet to fire.
    Platform::NotificationPackage::Instance().CancelAllDelivered();
    Platform::NotificationPackage::Instance().CancelAllScheduled();
}

void HeartsLocalNotifications::ScheduleNotification(std::string_view title, std::string_view text, int days) {
    const Base::DateTime fireTime = Base::Services::Get<ReminderClock>().After(days);
    if (Zarel::Util::LocalNotificationManager::Instance().LogNotifications)
        Zarel::Util::Log::D("Scheduling notification \"{0}\" at {1}", text, fireTime);
    // Title and text are copied into strings, so the views need to last only for the call.
    Platform::NotificationPackage::Instance().Send(
        {std::string(title), std::string(text), "ic_stat_notify_small", fireTime}, ReminderChannelId);
}
