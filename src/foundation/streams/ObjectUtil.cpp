/*
 * Compares optional byte arrays and converts text to and from little-endian UTF-16 bytes.
 */
#include "foundation/streams/ObjectUtil.h"

#include "base/Errors.h"
#include "foundation/streams/Utf16Bytes.h"

#include <algorithm>

namespace Zarel::Util::ObjectUtil {

bool ByteArraysAreEqual(std::optional<Base::ByteView> first, std::optional<Base::ByteView> second) {
    // An empty array is not equal to a missing one.
    return first && second ? std::ranges::equal(*first, *second) : !first && !second;
}

Base::Bytes GetBytes(std::string_view text) {
    return ToUtf16Bytes(text, Base::Endian::Little);
}

std::string GetString(Base::ByteView bytes) {
    // Checked here because FromUtf16Bytes would silently drop the odd byte.
    if (bytes.size() % 2 != 0)
        throw Base::ArgumentError("UTF-16 text needs an even number of bytes.");
    return FromUtf16Bytes(bytes, Base::Endian::Little);
}

}  // namespace Zarel::Util::ObjectUtil
