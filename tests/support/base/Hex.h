#pragma once

#include "base/text/Text.h"

namespace Testing {

/// Bytes written out for a test, with blanks where they help: `Hex("0002 c3a9")`.
inline Base::Bytes Hex(std::string_view digits) {
    return Base::TryParseHex(Base::Replace(digits, " ", "")).value();
}

/// A copy of `bytes` with the lowest bit of one byte turned over, as a damaged file would have it.
inline Base::Bytes WithBitFlipped(Base::Bytes bytes, std::size_t position) {
    bytes.at(position) ^= 1;
    return bytes;
}

}  // namespace Testing
