#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Platform {

struct AnalyticsParameter {
    std::string Name;
    std::variant<std::monostate, std::int64_t, double, std::string> Value;

    bool operator==(const AnalyticsParameter&) const = default;
};

/// The analytics side of the crash-reporting SDK. The desktop's writes each event to the log, and nothing leaves the
/// machine. Any thread.
class AnalyticsSdk {
public:
    static AnalyticsSdk& Instance();

    virtual ~AnalyticsSdk() = default;

    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters);
};

}  // namespace Platform
