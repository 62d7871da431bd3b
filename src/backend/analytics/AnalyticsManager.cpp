/*
 * Routes events to one shared back end, which starts as a queue and is swapped once for a real
 * one. The swap replays the queue with the mutex held, so other threads that ask for the back end
 * wait until the replay is over.
 */
#include "backend/analytics/AnalyticsManager.h"

#include "backend/analytics/FastStartAnalytics.h"
#include "base/Services.h"
#include "foundation/notifications/NotificationCenter.h"

namespace Zarel::Analytics {

std::shared_ptr<IAnalytics> AnalyticsManager::AnalyticsInstance() {
    auto& manager = Base::Services::Get<AnalyticsManager>();
    const std::scoped_lock lock(manager.mutex);
    if (!manager.instance)
        manager.instance = std::make_shared<FastStartAnalytics>();
    return manager.instance;
}

void AnalyticsManager::SetAnalyticsInstance(std::shared_ptr<IAnalytics> value) {
    auto& manager = Base::Services::Get<AnalyticsManager>();
    const std::scoped_lock lock(manager.mutex);
    // Null if there is no instance yet or if a real one is in place; the next test tells the two
    // apart.
    const auto fastStart = std::dynamic_pointer_cast<FastStartAnalytics>(manager.instance);
    if (manager.instance && !fastStart)
        return;
    // This must come before the replay, whose events return through `LogEvent` and would otherwise
    // reach the queue object again.
    manager.instance = std::move(value);
    if (fastStart)
        fastStart->ResendQueuedEvent();
    Util::NotificationCenter::DefaultCenter().PostNotification(AnalyticsManagerInitializedNotification,
                                                               Util::ObjectIdentity::OfClass<AnalyticsManager>());
}

void AnalyticsManager::LogEvent(const EventParameters& parameters) {
    // The returned pointer keeps the back end alive during the call, which runs after
    // `AnalyticsInstance` has released its lock.
    AnalyticsInstance()->LogEvent(parameters);
}

// Asks without creating the queue. Once the queue exists it already counts as Running, since it
// keeps the default `GetState`.
AnalyticsState AnalyticsManager::GetState() {
    auto& manager = Base::Services::Get<AnalyticsManager>();
    const std::scoped_lock lock(manager.mutex);
    return manager.instance ? manager.instance->GetState() : AnalyticsState::Uninitialized;
}

}  // namespace Zarel::Analytics
