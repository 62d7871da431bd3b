#pragma once

#include "backend/analytics/IAnalytics.h"

namespace Zarel::Analytics {

/// Only writes each event to the log.
class NullAnalytics final : public IAnalytics {
public:
    void LogEvent(const EventParameters& parameters) override;
};

}  // namespace Zarel::Analytics
