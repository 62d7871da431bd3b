#pragma once

#include "base/text/Text.h"

namespace Testing {

/// Bytes written out for a test, with blanks where they help: `Hex("0002 c3a9")`.
inline Base::Bytes Hex(std::string_view digits) {
    return Base::TryParseHex(Base::Replace(digits, " ", "")).value();
}

}  // namespace Testing
