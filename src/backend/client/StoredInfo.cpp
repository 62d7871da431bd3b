/*
 * Builds paths under the persistent data directory and reads files whole, with a size check before
 * the read.
 */
#include "backend/client/StoredInfo.h"

#include "base/Errors.h"
#include "base/io/Files.h"
#include "foundation/system/SaveUtil.h"

namespace Zarel::Ondrel::StoredInfo {

std::filesystem::path PathOf(std::string_view name) {
    return Util::SaveUtil::PersistentDataPath() / name;
}

std::optional<Base::Bytes> Read(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code error;
    // When the size cannot be had, as for a missing file, the check is skipped and the read below
    // decides.
    if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error && size > maxBytes)
        throw Base::IOError(path.filename().string() + " is too large to be ours: " + std::to_string(size) + " bytes");
    return Base::ReadFileIfExists(path);
}

}  // namespace Zarel::Ondrel::StoredInfo
