#pragma once

#include "base/Bytes.h"
#include "base/io/FileStream.h"

#include <filesystem>
#include <future>
#include <string_view>

namespace Motor {

/// Replaces a file's contents without waiting for the disk. The new contents are written beside the file at once,
/// which raises IOError as Base::WriteFileAtomically would; the thread of background writes then puts them in place,
/// after whatever was asked of it before, and logs it if that fails. Whoever reads the file back in the same run waits
/// for it first with Base::BackgroundWrites::AwaitAll. Any thread.
std::shared_future<void> ReplaceFileInBackground(const std::filesystem::path& path, Base::ByteView contents,
                                                 Base::FileAccess access = Base::FileAccess::Everyone);
std::shared_future<void> ReplaceFileInBackground(const std::filesystem::path& path, std::string_view text,
                                                 Base::FileAccess access = Base::FileAccess::Everyone);

}  // namespace Motor
