/*
 * Passes calls on to the shared path look-up and to an atomic file write, adding no state or
 * checks.
 */
#include "foundation/system/SaveUtil.h"

#include "base/io/Files.h"
#include "foundation/system/ApplicationUtils.h"

namespace Zarel::Util::SaveUtil {

std::filesystem::path PersistentDataPath() {
    return ApplicationUtils::PersistentDataPath();
}

void WriteAllBytes(const std::filesystem::path& path, Base::ByteView bytes) {
    Base::WriteFileAtomically(path, bytes);
}

}  // namespace Zarel::Util::SaveUtil
