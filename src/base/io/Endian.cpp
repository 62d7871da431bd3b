/*
 * Converts between bytes and numbers by shifting, whatever the machine's own order: bytes 01 02
 * load as 258 in big-endian order and as 513 in little-endian order.
 */
#include "base/io/Endian.h"

namespace Base {

std::uint64_t LoadUnsigned(ByteView bytes, Endian order) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        value = value << 8 | bytes[order == Endian::Big ? i : bytes.size() - 1 - i];
    return value;
}

void StoreUnsigned(std::span<std::uint8_t> bytes, std::uint64_t value, Endian order) {
    for (std::size_t i = 0; i < bytes.size(); ++i, value >>= 8)
        bytes[order == Endian::Little ? i : bytes.size() - 1 - i] = static_cast<std::uint8_t>(value);
}

}  // namespace Base
