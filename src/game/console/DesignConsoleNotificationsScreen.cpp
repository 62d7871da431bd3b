/*
 * Adds two toggles that read and write fields of `GameplayConfigurationConstants` and
 * `LocalNotificationManager` directly. The screen keeps no copy of either value, so a flipped
 * toggle is at once what other readers of those fields see.
 */
#include "game/console/DesignConsoleNotificationsScreen.h"

#include "game/startup/GameplayConfigurationConstants.h"
#include "ui/notifications/LocalNotificationManager.h"

namespace Zarel::DesignConsole {

// Does not clear first, so a second call on one screen would add both rows again.
void DesignConsoleNotificationsScreen::OnPush() {
    AddToggle("Schedule Local Notifications Immediately", Util::DesignConsole::DesignConsoleToggleControl::GetValue([] {
                  return GameplayConfigurationConstants::Instance().ScheduleLocalNotificationsImmediately;
              }),
              [](bool now) { GameplayConfigurationConstants::Instance().ScheduleLocalNotificationsImmediately = now; });
    AddToggle("Log Notifications This Session", Util::DesignConsole::DesignConsoleToggleControl::GetValue([] {
                  return Util::LocalNotificationManager::Instance().LogNotifications;
              }),
              [](bool log) { Util::LocalNotificationManager::Instance().LogNotifications = log; });
}

}  // namespace Zarel::DesignConsole
