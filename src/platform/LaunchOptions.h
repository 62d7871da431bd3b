#pragma once

#include "engine/core/Application.h"
#include "engine/graphics/backend/Pixels.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

/// What the program was started with.
struct LaunchOptions {
    /// Reads the arguments that follow the program's name. Raises `ArgumentError` with a line fit to show.
    static LaunchOptions Parse(std::span<const std::string_view> arguments);
    static std::string_view Usage();

    std::optional<Motor::PixelSize> Size;
    bool Fullscreen = false;
    bool Verbose = false;
    bool ShowHelp = false;
    bool ShowVersion = false;
    std::optional<std::string> SettingsFile;
    Motor::LaunchIntent Intent;  ///< The rest of the program finds it in `Motor::Application`.
};

}  // namespace Platform
