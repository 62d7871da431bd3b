#pragma once

#include "base/Bytes.h"

#include <optional>

namespace GZipUtil {

/// None, with a warning in the log, for data that is not gzip, is damaged or inflates beyond the size limit.
std::optional<Base::Bytes> Decompress(Base::ByteView data);

}  // namespace GZipUtil
