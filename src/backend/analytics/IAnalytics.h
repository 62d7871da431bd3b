#pragma once

#include "backend/analytics/EventParameters.h"

namespace Zarel::Analytics {

enum class AnalyticsState { Uninitialized, Stopped, Running };

/// A back end that takes events, on whichever thread logs them.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void LogEvent(const EventParameters& parameters) = 0;
    virtual AnalyticsState GetState() const { return AnalyticsState::Running; }
};

}  // namespace Zarel::Analytics
