#pragma once

#include "backend/analytics/IAnalytics.h"

#include <mutex>
#include <vector>

namespace Zarel::Analytics {

/// Keeps the events of the first moments, until there is a real back end to take them.
class FastStartAnalytics : public IAnalytics {
public:
    void LogEvent(const EventParameters& parameters) override;

    /// Logs them again through the `AnalyticsManager`, in order. One that still arrives afterwards follows at once.
    void ResendQueuedEvent();

private:
    bool TryKeep(const EventParameters& parameters);

    std::mutex mutex;
    std::vector<EventParameters> eventsToResubmit;
    bool replaced = false;
};

}  // namespace Zarel::Analytics
