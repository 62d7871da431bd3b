/*
 * Encodes a number in a local buffer of at most eight bytes and writes it in one call.
 */
#include "base/io/BinaryWriter.h"

#include <array>

namespace Base {

void BinaryWriter::WriteBits(std::uint64_t value, std::size_t size) {
    std::array<std::uint8_t, sizeof value> buffer{};
    const auto bytes = std::span(buffer).first(size);
    StoreUnsigned(bytes, value, order);
    stream->Write(bytes);
}

}  // namespace Base
