#include "base/crypto/SecureRandom.h"

#include "base/crypto/CryptoError.h"
#include "base/text/Text.h"

#include <algorithm>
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

std::string NewGuid() {
    Bytes bytes = SecureRandomBytes(16);
    bytes[6] = (bytes[6] & 0x0F) | 0x40;  // Version 4: random.
    bytes[8] = (bytes[8] & 0x3F) | 0x80;  // The variant of RFC 4122.
    std::string text = ToHex(bytes);
    for (const std::size_t position : {8u, 13u, 18u, 23u})
        text.insert(position, 1, '-');
    return text;
}

}  // namespace Base
