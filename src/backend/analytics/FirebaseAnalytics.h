#pragma once

#include "backend/analytics/IAnalytics.h"

namespace Zarel::Analytics {

/// Hands the events that have its flag to the `Platform::AnalyticsSdk`. "Ad Requested" becomes "ad_requested", and an
/// item of the configuration goes by its ID.
class FirebaseAnalytics final : public IAnalytics {
public:
    void LogEvent(const EventParameters& parameters) override;
};

}  // namespace Zarel::Analytics
