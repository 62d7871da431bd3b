/*
 * Forwards to the Base function and returns its result unchanged, adding only the callback through
 * which a deletion is reported in the log.
 */
#include "engine/core/DamagedFiles.h"

#include "base/io/Files.h"
#include "engine/core/Log.h"

namespace Motor {

std::optional<std::filesystem::path> SetAsideDamagedFile(const std::filesystem::path& path) {
    return Base::SetAsideDamagedFile(path, [](const std::filesystem::path& oldest) {
        Log::Warning("Deleting " + oldest.string() +
                     ", the oldest copy of a damaged file, to make room for a newer one");
    });
}

}  // namespace Motor
