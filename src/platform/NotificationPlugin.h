#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// The device's schedule of local notifications, each a JSON object (see docs/formats.md). The desktop keeps the
/// schedule in a file and shows nothing, so none is ever delivered.
class NotificationPlugin {
public:
    static constexpr std::string_view ClassName = "com.brisvalesoftware.hostjavabridge.LocalNotification";

    static NotificationPlugin& Instance();
    static std::unique_ptr<NotificationPlugin> CreateDefault();

    virtual ~NotificationPlugin() = default;

    /// Comes before the rest, and raises if the plug-in cannot be used.
    virtual void Open() = 0;

    virtual void ScheduleNotification(const std::string& json) = 0;
    virtual void CancelAll() = 0;
    /// A JSON array.
    virtual std::optional<std::string> GetPendingNotifications() = 0;
    /// Takes the oldest of those that the user has received.
    virtual std::optional<std::string> PopDeliveredNotification() = 0;
    virtual void SavePendingNotifications() = 0;
};

}  // namespace Platform
