#pragma once

#include "base/time/DateTime.h"

#include <memory>
#include <string>

namespace Platform {

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
};

struct ChannelNotification {
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    Base::DateTime FireTime;
};

/// The engine's own local notifications, which know nothing of those of the `NotificationPlugin`. The desktop keeps
/// the schedule in a file and shows nothing. Main thread only.
class NotificationPackage {
public:
    static constexpr std::string_view FileName = "reminders.json";

    static NotificationPackage& Instance();
    static std::unique_ptr<NotificationPackage> CreateDefault();

    virtual ~NotificationPackage() = default;

    virtual void Initialize(const NotificationChannel& channel) = 0;
    virtual void RequestPermission() = 0;
    virtual void Send(const ChannelNotification& notification, const std::string& channelId) = 0;
    virtual void CancelAllDelivered() = 0;
    virtual void CancelAllScheduled() = 0;
};

}  // namespace Platform
