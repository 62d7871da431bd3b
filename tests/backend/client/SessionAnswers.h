/*
 * Builds test input for session handling: a notification that carries whichever ids the caller
 * supplies, and a fixed device record in which only the screen height and the version vary.
 */
#pragma once

#include "backend/AppConfig.h"
#include "backend/Ondrel.h"
#include "backend/client/AppInstance.h"
#include "base/Reflection.h"
#include "foundation/notifications/NotificationCenter.h"

#include <optional>

namespace Testing {

/// Posts what a session-control exchange would, with the ids given.
inline void PostSessionAnswer(std::optional<std::uint64_t> userID, std::optional<std::uint64_t> appInstanceID,
                              std::optional<std::int64_t> appConfigID) {
    using Zarel::Ondrel::Ondrel;
    Base::Dictionary info;
    // A missing id leaves its key out altogether, so an observer can tell "not sent" from an id of
    // 0.
    if (userID)
        info.Set(Ondrel::UserIDKey, *userID);
    if (appInstanceID)
        info.Set(Ondrel::AppInstanceIDKey, *appInstanceID);
    if (appConfigID)
        info.Set(Ondrel::AppConfigKey, Base::ToVariant(Zarel::Ondrel::AppConfig{.appConfigID = *appConfigID}));
    Zarel::Util::NotificationCenter::DefaultCenter().PostNotification(Ondrel::SessionControlResponseNotification, {},
                                                                      std::move(info));
}

/// This device and build as the lifecycle handler would see them.
inline Zarel::Ondrel::AppInstance SampleInstance(int screenHeight = 1920, std::string_view version = "1.0.0") {
    using Zarel::Ondrel::AppInstance;
    // The version goes in twice, encoded and as text, and both come from the same argument, so the
    // two agree for whatever version a test passes.
    return AppInstance(AppInstance::EncodeVersion(version), std::string(version), "Pixel 7",
                       AppInstance::EncodeVersion("13"), "13", 1080, screenHeight, 1080, screenHeight);
}

}  // namespace Testing
