#pragma once

#include "base/Bytes.h"
#include "base/Limits.h"

#include <cstddef>

namespace Base {

/// Equal input gives equal output: the header holds no name and no time.
Bytes Gzip(ByteView data);

/// Inflates one gzip stream and ignores what follows it, such as a cipher's padding. A stream that is damaged, cut
/// short or longer than `maxSize` when inflated raises FormatError.
Bytes Gunzip(ByteView data, std::size_t maxSize = MaxInflatedSize);

}  // namespace Base
