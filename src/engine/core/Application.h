#pragma once

#include "engine/core/DeviceFacts.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Motor {

inline constexpr std::string_view EngineVersion = "1.0.0";

struct AppDirectories {
    std::filesystem::path Assets;  ///< What ships with the program; read only.
    std::filesystem::path Data;    ///< What the player would miss.
    std::filesystem::path Cache;   ///< What can be made or fetched again.
    std::filesystem::path Config;  ///< The preferences.
};

/// What the program was opened with.
struct LaunchIntent {
    std::optional<std::string> Url;
    std::optional<std::string> Action;
    std::map<std::string, std::string> Extras;
};

/// What the program is, where it keeps things and what it runs on. The host fills this in before the first frame;
/// from then on any thread may read it.
class Application {
public:
    static Application& Instance();

    std::string ProductName;
    std::string Identifier;
    std::string Version;
    DeviceFacts Device;
    LaunchIntent Launch;

    /// Raises `InvalidOperationError` until they are set, so that nothing is ever written to a place nobody chose.
    const AppDirectories& Directories() const;

    /// Makes the writable ones, and clears them of what writes left there when the program was last killed, before
    /// anything of this run can write there. Raises `IOError` if that fails.
    void SetDirectories(AppDirectories chosen);

private:
    std::optional<AppDirectories> directories;
};

}  // namespace Motor
