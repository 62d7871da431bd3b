#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

/// The small files in which the backend client keeps what the backend told it.
namespace Zarel::Ondrel::StoredInfo {

/// Where the file of that name lives: the persistent data directory.
std::filesystem::path PathOf(std::string_view name);

/// None if there is no such file. One that is larger than `maxBytes`, and so cannot be ours, or cannot be read raises
/// `IOError`.
std::optional<Base::Bytes> Read(const std::filesystem::path& path, std::size_t maxBytes);

}  // namespace Zarel::Ondrel::StoredInfo
