#pragma once

#include "ui/notifications/LocalNotification.h"

#include <optional>
#include <vector>

namespace Base {
class Services;
}

namespace Platform {
class NotificationPlugin;
}

namespace Zarel::Util {

/// Hands notifications to the platform, has it save its schedule at pause and at shutdown, and collects those that the
/// user has received. If the platform's plug-in fails to open, whatever needs it only warns. Main thread only.
class LocalNotificationManager {
public:
    static LocalNotificationManager& Instance();

    bool LogNotifications = false;

    /// Makes the notification read-only.
    void ScheduleLocalNotification(LocalNotification& notification);
    void CancelAllLocalNotifications();
    /// Those that are still to come. None without the plug-in.
    std::optional<std::vector<LocalNotification>> ScheduledLocalNotifications() const;

    /// These two first collect one more, if one is waiting. So do the first use and every resume.
    std::vector<LocalNotification> ReceivedLocalNotifications();
    int LocalNotificationCount();

    /// Of those received. Raises `RangeError` if there is no such one.
    LocalNotification GetLocalNotification(int index) const;
    void ClearLocalNotifications();

private:
    friend class Base::Services;

    LocalNotificationManager() = default;
    void OnPublished();

    /// Warns of the consequence if there is none.
    bool HasPlugin(std::string_view consequence) const;
    void CollectReceived();
    void SaveIfDirty();

    Platform::NotificationPlugin* plugin = nullptr;
    std::vector<LocalNotification> received;
    bool pendingNotificationsDirty = false;
};

}  // namespace Zarel::Util
