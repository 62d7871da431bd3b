#pragma once

#include <string_view>

/// Where the JSON model reports: the engine's log, without the framework's prefix.
namespace Zarel::Util::JSONLogger {

void Log(std::string_view text);
void Error(std::string_view text);

}  // namespace Zarel::Util::JSONLogger
