#pragma once

#include "engine/scene/Component.h"

#include <string_view>

/// Reminds a player who stays away. Leaving the app schedules the reminders and coming back cancels them; each fires at
/// the time of day at which the app was started.
class HeartsLocalNotifications final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<HeartsLocalNotifications>& type);

    /// Replaces all that is pending.
    static void ScheduleLocalNotifications();
    static void CancelLocalNotifications();
    static void ScheduleNotification(std::string_view title, std::string_view text, int days);

    void DoInitialization();
};
