#pragma once

#include "base/Bytes.h"

#include <string>
#include <string_view>

namespace Base {

/// The standard alphabet, padded, on one line.
std::string ToBase64(ByteView bytes);

/// Skips white space. Any other foreign character, or wrong padding, raises FormatError.
Bytes FromBase64(std::string_view text);

}  // namespace Base
