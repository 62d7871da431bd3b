#pragma once

#include "backend/analytics/IAnalytics.h"

namespace Zarel::Analytics {

/// Hands the events that have its flag to the `Platform::AnalyticsSdk`. "Ad Requested" becomes "ad_requested".
class FirebaseAnalytics final : public IAnalytics {
public:
    void LogEvent(const EventParameters& parameters) override;
};

}  // namespace Zarel::Analytics
