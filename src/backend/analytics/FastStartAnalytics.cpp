#include "backend/analytics/FastStartAnalytics.h"

#include "backend/analytics/AnalyticsManager.h"

namespace Zarel::Analytics {

void FastStartAnalytics::LogEvent(const EventParameters& parameters) {
    if (!TryKeep(parameters))
        AnalyticsManager::LogEvent(parameters);
}

void FastStartAnalytics::ResendQueuedEvent() {
    std::unique_lock lock(mutex);
    replaced = true;
    const std::vector<EventParameters> queued = std::exchange(eventsToResubmit, {});
    // A late event leaves this lock before it waits for the facade's, which the caller holds through the replay, so
    // it still comes after the queue without either thread taking the two locks the other way round.
    lock.unlock();
    for (const EventParameters& event : queued)
        AnalyticsManager::LogEvent(event);
}

bool FastStartAnalytics::TryKeep(const EventParameters& parameters) {
    const std::scoped_lock lock(mutex);
    if (!replaced)
        eventsToResubmit.push_back(parameters);
    return !replaced;
}

}  // namespace Zarel::Analytics
