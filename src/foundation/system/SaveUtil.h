#pragma once

#include "base/Bytes.h"

#include <filesystem>

/// The app's own files, from any thread.
namespace Zarel::Util::SaveUtil {

/// Never waits for the main thread.
std::filesystem::path PersistentDataPath();

/// Creates or replaces the file, all or nothing. Raises `IOError`.
void WriteAllBytes(const std::filesystem::path& path, Base::ByteView bytes);

}  // namespace Zarel::Util::SaveUtil
