/*
 * Writes an event's name and its parameters, as name=value pairs joined by commas, to the log. The
 * separate action, label and amount fields are left out.
 */
#include "backend/analytics/NullAnalytics.h"

#include "base/text/Text.h"
#include "engine/core/Log.h"

namespace Zarel::Analytics {

void NullAnalytics::LogEvent(const EventParameters& parameters) {
    const std::string pairs =
        Base::Join(parameters, ", ", [](const auto& pair) { return pair.first + "=" + pair.second.ToString(); });
    Motor::Log::Info("Null Analytics Event: " + parameters.EventName + " (" + pairs + ")");
}

}  // namespace Zarel::Analytics
