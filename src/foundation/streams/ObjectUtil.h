#pragma once

#include "base/Bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace Zarel::Util::ObjectUtil {

/// Compares what two pointers point to. Null equals only null.
template <class Pointer>
bool IsEqual(const Pointer& first, const Pointer& second) {
    return first && second ? *first == *second : !first && !second;
}

bool ByteArraysAreEqual(std::optional<Base::ByteView> first, std::optional<Base::ByteView> second);

/// The text as UTF-16, low byte first, with no mark or terminator.
Base::Bytes GetBytes(std::string_view text);
/// The inverse of GetBytes. An odd number of bytes raises ArgumentError.
std::string GetString(Base::ByteView bytes);

}  // namespace Zarel::Util::ObjectUtil
