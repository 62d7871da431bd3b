#pragma once

#include "engine/core/Application.h"

#include <string_view>

namespace Platform {

/// The folder of that name under each of the XDG data, cache and config homes, and the assets: `assets` beside the
/// program in a build, the folder of that name in the installed data folder otherwise. Makes nothing. Raises `IOError`
/// if the environment names no home.
Motor::AppDirectories DesktopDirectories(std::string_view name);

}  // namespace Platform
