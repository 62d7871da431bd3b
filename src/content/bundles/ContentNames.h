#pragma once

#include "base/text/Text.h"

namespace Zarel::Util {

/// Names of assets and bundles can come from a server. One that could lead out of its folder names nothing.
inline bool LeavesItsFolder(std::string_view name) {
    return name.starts_with('/') || Base::Contains(name, "..");
}

}  // namespace Zarel::Util
