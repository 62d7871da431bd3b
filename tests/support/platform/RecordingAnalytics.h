#pragma once

#include "base/Services.h"
#include "platform/AnalyticsSdk.h"

#include <vector>

namespace Testing {

/// Keeps what reaches the analytics SDK. Read it only while no other thread is logging.
class RecordingAnalytics final : public Platform::AnalyticsSdk {
public:
    using Parameters = std::vector<Platform::AnalyticsParameter>;

    static RecordingAnalytics& Install() {
        return Base::Services::Emplace<Platform::AnalyticsSdk, RecordingAnalytics>();
    }

    std::vector<std::string> Names;
    Parameters LastParameters;

    void LogEvent(std::string_view name, std::span<const Platform::AnalyticsParameter> parameters) override {
        Names.emplace_back(name);
        LastParameters.assign(parameters.begin(), parameters.end());
    }
};

}  // namespace Testing
