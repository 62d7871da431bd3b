/*
 * Converts between UTF-8 text and UTF-16 bytes in a chosen byte order, one unit at a time.
 */
#include "foundation/streams/Utf16Bytes.h"

#include "base/text/Utf.h"

namespace Zarel::Util {

Base::Bytes ToUtf16Bytes(std::string_view text, Base::Endian order) {
    const std::u16string units = Base::ToUtf16(text);
    // Units, not characters: a character beyond U+FFFF takes two units and so four bytes.
    Base::Bytes bytes(2 * units.size());
    for (std::size_t index = 0; index < units.size(); ++index)
        Base::StoreUnsigned(std::span(bytes).subspan(2 * index, 2), units[index], order);
    return bytes;
}

std::string FromUtf16Bytes(Base::ByteView bytes, Base::Endian order) {
    // Halving drops an odd last byte: 5 bytes give 2 units.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t index = 0; index < units.size(); ++index)
        units[index] = static_cast<char16_t>(Base::LoadUnsigned(bytes.subspan(2 * index, 2), order));
    return Base::ToUtf8(units);
}

}  // namespace Zarel::Util
