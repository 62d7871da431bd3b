#include "base/crypto/SecureRandom.h"

#include "base/crypto/CryptoError.h"
#include "base/text/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unistd.h>

namespace Base {

Bytes SecureRandomBytes(std::size_t count) {
    constexpr std::size_t MostPerCall = 256;
    Bytes bytes(count);
    for (std::size_t filled = 0; filled < count; filled += MostPerCall)
        if (getentropy(bytes.data() + filled, std::min(count - filled, MostPerCall)) != 0)
            throw CryptoError("The system has no source of random bytes");
    return bytes;
}

namespace {

constexpr std::size_t GuidBytes = 16;
constexpr std::array<std::size_t, 4> GuidDashes{8, 13, 18, 23};

}  // namespace

std::string NewGuid() {
    Bytes bytes = SecureRandomBytes(GuidBytes);
    bytes[6] = (bytes[6] & 0x0F) | 0x40;  // Version 4: random.
    bytes[8] = (bytes[8] & 0x3F) | 0x80;  // The variant of RFC 4122.
    std::string text = ToHex(bytes);
    for (const std::size_t position : GuidDashes)
        text.insert(position, 1, '-');
    return text;
}

bool IsNewGuid(std::string_view text) {
    if (text.size() != 2 * GuidBytes + GuidDashes.size())
        return false;
    for (std::size_t position = 0; position < text.size(); ++position) {
        const char c = text[position];
        const bool dash = std::ranges::count(GuidDashes, position) > 0;
        if (dash ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

}  // namespace Base
