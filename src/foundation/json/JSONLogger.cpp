/*
 * Forwards to the engine's log, `Log` as information and `Error` as an error.
 */
#include "foundation/json/JSONLogger.h"

#include "engine/core/Log.h"

namespace Zarel::Util::JSONLogger {

void Log(std::string_view text) {
    Motor::Log::Info(text);
}

void Error(std::string_view text) {
    Motor::Log::Error(text);
}

}  // namespace Zarel::Util::JSONLogger
