#pragma once

#include "backend/analytics/IAnalytics.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Zarel::Analytics {

/// The real back end: it gives each event to every service that this build has, one event at a time.
class CompoundAnalytics final : public IAnalytics {
public:
    /// Tokens by event name, for an attribution service. This build has none.
    using AttributionTokens = std::vector<std::pair<std::string, std::string>>;

    explicit CompoundAnalytics(const AttributionTokens& eventTokens = {});

    void LogEvent(const EventParameters& parameters) override;
    AnalyticsState GetState() const override { return analytices.front()->GetState(); }

private:
    std::recursive_mutex mutex;
    std::vector<std::unique_ptr<IAnalytics>> analytices;  ///< The back ends, in the order each event reaches them.
};

}  // namespace Zarel::Analytics
