#pragma once

#include <filesystem>
#include <optional>

namespace Motor {

/// Base::SetAsideDamagedFile, with a warning in the log for the oldest copy when it has to go.
std::optional<std::filesystem::path> SetAsideDamagedFile(const std::filesystem::path& path);

}  // namespace Motor
