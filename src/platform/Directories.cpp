#include "platform/Directories.h"

#include "base/Errors.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Platform {
namespace {

/// By the XDG rules a relative path counts as not set.
std::optional<std::filesystem::path> PathFrom(const char* variable) {
    const char* const value = std::getenv(variable);
    return value && value[0] == '/' ? std::optional<std::filesystem::path>(value) : std::nullopt;
}

std::filesystem::path Home(const char* variable, std::string_view usualPlace) {
    if (const auto chosen = PathFrom(variable))
        return *chosen;
    if (const auto home = PathFrom("HOME"))
        return *home / usualPlace;
    throw Base::IOError(fmt::format("There is nowhere to keep files: set HOME or {}", variable));
}

/// In a build, `assets` lies beside the program; once installed, under the data folder that lies as far from the
/// program as the two install folders lie from each other, wherever they were installed.
std::filesystem::path Assets(std::string_view name) {
    const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    if (auto beside = program / "assets"; std::filesystem::is_directory(beside))
        return beside;
    return (program / QUIB_DATA_FROM_PROGRAM / name).lexically_normal();
}

}  // namespace

Motor::AppDirectories DesktopDirectories(std::string_view name) {
    return {.Assets = Assets(name),
            .Data = Home("XDG_DATA_HOME", ".local/share") / name,
            .Cache = Home("XDG_CACHE_HOME", ".cache") / name,
            .Config = Home("XDG_CONFIG_HOME", ".config") / name};
}

}  // namespace Platform
