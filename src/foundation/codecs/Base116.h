#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <string>
#include <string_view>

/// Six bytes as seven characters of the codes 11 to 126: denser than Ascii85, but fit for storage only.
namespace Zarel::Util::Base116 {

/// The text follows `outputOffset` zero characters, which leave room for a prefix.
std::string Encode(Base::ByteView data, std::size_t outputOffset = 0);

/// Decodes from `start` to the end. Anything that is not Base116 raises FormatError.
Base::Bytes Decode(std::string_view text, std::size_t start = 0);

}  // namespace Zarel::Util::Base116
