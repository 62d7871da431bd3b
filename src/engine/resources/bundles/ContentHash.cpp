/*
 * Makes a 16-byte hash from hexadecimal digits or from the MD5 of some bytes, and turns it back
 * into digits.
 */
#include "engine/resources/bundles/ContentHash.h"

#include "base/crypto/Digest.h"
#include "base/text/Text.h"

#include <algorithm>

namespace Motor {

std::optional<ContentHash> ContentHash::TryParse(std::string_view digits) {
    ContentHash hash;
    const std::optional<Base::Bytes> bytes = Base::TryParseHex(digits);
    // The copy below relies on the exact size; shorter input is refused, not filled up with zeros.
    if (!bytes || bytes->size() != hash.Bits.size())
        return std::nullopt;
    std::ranges::copy(*bytes, hash.Bits.begin());
    return hash;
}

ContentHash ContentHash::Of(Base::ByteView contents) {
    ContentHash hash;
    std::ranges::copy(Base::Md5(contents), hash.Bits.begin());
    return hash;
}

std::string ContentHash::ToString() const {
    return Base::ToHex(Bits);
}

}  // namespace Motor
