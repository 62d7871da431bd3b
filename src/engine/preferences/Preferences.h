#pragma once

#include <string>
#include <string_view>

/// Small values that outlive the process. A change reaches the disk within a second, at pause and at quit. A key holds
/// an integer or a text; asked for the other kind it gives the fallback. Any thread, once the main thread has used
/// them.
namespace Motor::Preferences {

int GetInt(std::string_view key, int fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
bool HasKey(std::string_view key);

void SetInt(std::string_view key, int value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Writes what has changed at once. A failure is logged, and the next save tries again.
void Save();

}  // namespace Motor::Preferences
