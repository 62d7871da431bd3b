#pragma once

#include "backend/analytics/IAnalytics.h"

#include <memory>
#include <mutex>

namespace Zarel::Analytics {

/// Where every analytics event goes. Those that come before the real back end are kept for it. Any thread; an error in
/// a back end reaches whoever logged the event.
class AnalyticsManager {
public:
    /// Sent by `ObjectIdentity::OfClass<AnalyticsManager>()`, on the thread that set the back end.
    static constexpr std::string_view AnalyticsManagerInitializedNotification = "AnalyticsInitialized";

    /// Never null: a `FastStartAnalytics` until the real back end is set.
    static std::shared_ptr<IAnalytics> AnalyticsInstance();
    /// Hands it the events so far, ahead of any that other threads are logging. The first real back end stays.
    static void SetAnalyticsInstance(std::shared_ptr<IAnalytics> value);

    static void LogEvent(const EventParameters& parameters);
    static AnalyticsState GetState();

private:
    std::recursive_mutex mutex;  ///< The events that are handed over come back through `LogEvent`.
    std::shared_ptr<IAnalytics> instance;
};

}  // namespace Zarel::Analytics
