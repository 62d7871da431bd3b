#pragma once

namespace Zarel::Analytics {

/// Flags for the services that an event is meant for. Each back end tests its own.
enum class AnalyticsTarget {
    None = 0,
    Motor = 1,
    Google = 2,
    MotorGoogle = 3,
    Facebook = 4,
    MotorFacebook = 5,
    GoogleFacebook = 6,
    MotorGoogleFacebook = 7,
    Firebase = 8,
    MotorFirebase = 9,
    FacebookFirebase = 12,
    MotorFacebookFirebase = 13,
    Adjust = 16,
    MotorFacebookAdjust = 21,
    All = 255,
};

constexpr AnalyticsTarget operator|(AnalyticsTarget left, AnalyticsTarget right) {
    return static_cast<AnalyticsTarget>(static_cast<int>(left) | static_cast<int>(right));
}

constexpr bool Includes(AnalyticsTarget targets, AnalyticsTarget wanted) {
    return (targets | wanted) == targets;
}

}  // namespace Zarel::Analytics
