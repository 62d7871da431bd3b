#pragma once

#include "base/Bytes.h"
#include "base/io/Endian.h"

#include <string>
#include <string_view>

namespace Zarel::Util {

/// Two bytes for each UTF-16 unit of the text.
Base::Bytes ToUtf16Bytes(std::string_view text, Base::Endian order);
/// An odd byte at the end is ignored.
std::string FromUtf16Bytes(Base::ByteView bytes, Base::Endian order);

}  // namespace Zarel::Util
