#pragma once

#include "engine/desktop/WindowOptions.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

/// What the program was started with. Tests set the fields of `Instance()`.
struct LaunchOptions {
    static LaunchOptions& Instance();

    /// Reads the arguments that follow the program's name. Raises `ArgumentError` with a line fit to show.
    static LaunchOptions Parse(std::span<const std::string_view> arguments);
    static std::string_view Usage();

    std::optional<Motor::PixelSize> Size;
    bool Fullscreen = false;
    bool Verbose = false;
    bool ShowHelp = false;
    bool ShowVersion = false;
    std::optional<std::string> SettingsFile;

    std::optional<std::string> Url;  ///< The link that opened the app.
    std::string IntentAction;
    std::map<std::string, std::string, std::less<>> IntentExtras;
};

}  // namespace Platform
