/*
 * Writes each event to the log as a single line, with its parameters turned to text and joined by
 * commas.
 */
#include "platform/AnalyticsSdk.h"

#include "base/Services.h"
#include "base/text/Text.h"
#include "engine/core/Log.h"

#include <fmt/core.h>

namespace Platform {
namespace {

std::string ParameterText(const AnalyticsParameter& parameter) {
    return std::visit(
        [&]<class T>(const T& value) {
            // A parameter without a value shows its bare name: event "end" with level 3 and a
            // valueless "won" gives "Analytics: end (level=3, won)".
            if constexpr (std::is_same_v<T, std::monostate>)
                return parameter.Name;
            else
                return fmt::format("{}={}", parameter.Name, value);
        },
        parameter.Value);
}

}  // namespace

AnalyticsSdk& AnalyticsSdk::Instance() {
    return Base::Services::Get<AnalyticsSdk>();
}

void AnalyticsSdk::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    Motor::Log::Info(fmt::format("Analytics: {} ({})", name, Base::Join(parameters, ", ", ParameterText)));
}

}  // namespace Platform
