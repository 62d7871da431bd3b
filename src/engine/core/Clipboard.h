#pragma once

#include <string>
#include <string_view>

/// The text that the user can paste elsewhere. With a window it is the system's clipboard; without one (headless runs
/// and tests) it is the process's own. Main thread only.
namespace Motor::Clipboard {

void SetText(std::string_view text);
std::string Text();

}  // namespace Motor::Clipboard
