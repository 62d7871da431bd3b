/*
 * Passes an event to its back ends one after another, under a lock that keeps events of different
 * threads from interleaving.
 */
#include "backend/analytics/CompoundAnalytics.h"

#include "backend/analytics/FirebaseAnalytics.h"

namespace Zarel::Analytics {

CompoundAnalytics::CompoundAnalytics(const AttributionTokens& /*eventTokens*/) {
    // The list must not be empty, because `GetState` reads its front.
    analytices.push_back(std::make_unique<FirebaseAnalytics>());
}

void CompoundAnalytics::LogEvent(const EventParameters& parameters) {
    const std::scoped_lock lock(mutex);
    for (const auto& backEnd : analytices)
        backEnd->LogEvent(parameters);
}

}  // namespace Zarel::Analytics
