/*
 * Passes notifications as JSON to the platform's plug-in and keeps a list of those received.
 * `OnPublished` must succeed in opening the plug-in before `plugin` is set; until then the pointer
 * is null, and `HasPlugin` turns calls that need it into warnings. Scheduling, cancelling and
 * clearing mark the schedule dirty, and `SaveIfDirty` has it saved at pause or shutdown. Received
 * notifications arrive one at a time through `CollectReceived`.
 */
#include "ui/notifications/LocalNotificationManager.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "engine/core/Log.h"
#include "foundation/json/JSONArray.h"
#include "foundation/json/JSONObject.h"
#include "foundation/lifecycle/Oskarn.h"
#include "platform/NotificationPlugin.h"

#include <limits>

namespace Zarel::Util {

LocalNotificationManager& LocalNotificationManager::Instance() {
    return Base::Services::Get<LocalNotificationManager>();
}

void LocalNotificationManager::OnPublished() {
    using Platform::NotificationPlugin;
    if (!Motor::Log::Guard([] { NotificationPlugin::Instance().Open(); })) {
        Motor::Log::Error("Failed to open the bridge class " + std::string(NotificationPlugin::ClassName));
        // Nothing is hooked to the hub in this case, so pauses and resumes do not lead to a
        // warning each time.
        return;
    }
    plugin = &NotificationPlugin::Instance();

    // Last of all, since others schedule their notifications at those same moments.
    constexpr int Last = std::numeric_limits<int>::max();
    Oskarn& hub = Oskarn::Instance();
    hub.RunOnPause([this] { SaveIfDirty(); }, Last);
    hub.RunOnShutdown([this] { SaveIfDirty(); }, Last);
    hub.OnResume += [this] { CollectReceived(); };
    CollectReceived();
}

void LocalNotificationManager::ScheduleLocalNotification(LocalNotification& notification) {
    if (HasPlugin("not scheduling local notification"))
        plugin->ScheduleNotification(notification.ToJSON());
    // Done without the plug-in as well, so the caller's object ends up read-only either way.
    notification.MakeReadOnly();
    pendingNotificationsDirty = true;
    if (LogNotifications && plugin)
        Motor::Log::Info("Scheduled " + notification.ToString());
}

void LocalNotificationManager::CancelAllLocalNotifications() {
    if (HasPlugin("not canceling all local notifications"))
        plugin->CancelAll();
    pendingNotificationsDirty = true;
}

std::optional<std::vector<LocalNotification>> LocalNotificationManager::ScheduledLocalNotifications() const {
    if (!HasPlugin("not returning scheduled local notifications"))
        return std::nullopt;
    const std::optional<std::string> text = plugin->GetPendingNotifications();
    // Missing text is logged and read as an empty array; text that does not parse also gives an
    // empty list, so `nullopt` stands for a missing plug-in alone.
    if (!text)
        Motor::Log::Error("Failed to parse the array of pending notifications: there is no text");

    std::vector<LocalNotification> ahead;
    for (const JSONValue& element : JSONArray::Parse(text.value_or("[]")).value_or(JSONArray())) {
        if (!element.Obj())
            continue;
        LocalNotification notification(*element.Obj()->ToDictionary(), true);
        // Compared in UTC; one due at this very moment is left out.
        if (notification.FireDate().ToUniversalTime() > Base::DateTime::UtcNow())
            ahead.push_back(std::move(notification));
    }
    return ahead;
}

std::vector<LocalNotification> LocalNotificationManager::ReceivedLocalNotifications() {
    CollectReceived();
    return received;
}

int LocalNotificationManager::LocalNotificationCount() {
    CollectReceived();
    return static_cast<int>(received.size());
}

// Collects nothing first, so an index below the last count stays good until the list is cleared.
LocalNotification LocalNotificationManager::GetLocalNotification(int index) const {
    if (index < 0 || index >= std::ssize(received))
        throw Base::RangeError("No local notification has the index " + std::to_string(index));
    return received[static_cast<std::size_t>(index)];
}

void LocalNotificationManager::ClearLocalNotifications() {
    received.clear();
    pendingNotificationsDirty = true;
}

bool LocalNotificationManager::HasPlugin(std::string_view consequence) const {
    if (!plugin)
        Motor::Log::Warning("JavaClass is null - " + std::string(consequence));
    return plugin != nullptr;
}

void LocalNotificationManager::CollectReceived() {
    if (!HasPlugin("unable to check for received local notification"))
        return;
    const std::optional<std::string> text = plugin->PopDeliveredNotification();
    // No text means that none is waiting, which is not an error.
    if (!text)
        return;
    if (const auto object = JSONObject::Parse(*text))
        received.emplace_back(*object->ToDictionary(), true);
    else
        Motor::Log::Warning("Unable to parse received local notification: " + *text);
}

void LocalNotificationManager::SaveIfDirty() {
    // The flag is tested first, so without changes a missing plug-in causes no warning.
    if (!pendingNotificationsDirty || !HasPlugin("unable to save pending notifications"))
        return;
    plugin->SavePendingNotifications();
    // Cleared last: if saving throws, the flag stays set and a later pause or shutdown can try
    // again.
    pendingNotificationsDirty = false;
}

}  // namespace Zarel::Util
