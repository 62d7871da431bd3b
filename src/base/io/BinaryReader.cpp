/*
 * Turns bytes from a stream into numbers and blocks. Numbers pass through an eight-byte buffer to
 * LoadUnsigned, while blocks grow chunk by chunk.
 */
#include "base/io/BinaryReader.h"

#include <algorithm>
#include <array>

namespace Base {
namespace {

constexpr std::size_t ChunkSize = 64 * 1024;

[[noreturn]] void ThrowEndOfStream() {
    throw EndOfStreamError("The data ends in the middle of a value");
}

}  // namespace

Bytes BinaryReader::ReadExactly(std::int64_t count) {
    Bytes bytes = ReadBytes(count);
    if (std::ssize(bytes) < count)
        ThrowEndOfStream();
    return bytes;
}

Bytes BinaryReader::ReadBytes(std::int64_t count) {
    if (count < 0)
        throw RangeError("Cannot read a negative number of bytes");
    Bytes bytes;
    while (std::ssize(bytes) < count) {
        const std::size_t held = bytes.size();
        // A count of 100,000 asks for 65,536 bytes and then 34,464, so the buffer's size runs at
        // most one chunk ahead of the data.
        const std::size_t wanted = std::min(static_cast<std::size_t>(count) - held, ChunkSize);
        bytes.resize(held + wanted);
        const std::size_t arrived = stream->Read(std::span(bytes).subspan(held));
        bytes.resize(held + arrived);
        // A short read marks the end of the data; without this exit the loop would ask forever.
        if (arrived < wanted)
            break;
    }
    return bytes;
}

std::uint64_t BinaryReader::ReadBits(std::size_t size) {
    std::array<std::uint8_t, sizeof(std::uint64_t)> buffer{};
    // `size` must not exceed eight, the length of the buffer.
    const auto bytes = std::span(buffer).first(size);
    if (stream->Read(bytes) < size)
        ThrowEndOfStream();
    return LoadUnsigned(bytes, order);
}

}  // namespace Base
