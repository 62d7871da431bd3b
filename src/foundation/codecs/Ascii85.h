#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <string>
#include <string_view>

/// Four bytes as five characters from "!" to "u", or as "z" when all are zero. There are no delimiters.
namespace Zarel::Util::Ascii85 {

std::string Encode(Base::ByteView bytes);

/// Writes the text from `outputOffset` on and returns the position behind it. An empty `output` is given room for the
/// text without its "z" shortcuts; any other that has less raises ArgumentError.
std::size_t Encode(Base::ByteView bytes, std::string& output, std::size_t outputOffset);

/// Decodes from `start` to the end. Anything that is not Ascii85, white space included, raises FormatError.
Base::Bytes Decode(std::string_view encoded, std::size_t start = 0);

}  // namespace Zarel::Util::Ascii85
