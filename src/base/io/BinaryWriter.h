/*
 * Offers typed writes that widen a number to 64 bits and pass its own size on to WriteBits, which
 * applies the byte order.
 */
#pragma once

#include "base/io/Endian.h"
#include "base/io/Stream.h"

#include <bit>

namespace Base {

/// Writes numbers in one byte order to a stream, which must outlive it. It holds nothing back.
class BinaryWriter {
public:
    BinaryWriter(Stream& target, Endian byteOrder) : stream(&target), order(byteOrder) {}

    Stream& BaseStream() const { return *stream; }

    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    void WriteByte(std::uint8_t value) { WriteBits(value, sizeof value); }
    void WriteUInt16(std::uint16_t value) { WriteBits(value, sizeof value); }
    // Two's complement keeps the sign: -2 goes out as 0xFFFFFFFE.
    void WriteInt32(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }
    void WriteUInt32(std::uint32_t value) { WriteBits(value, sizeof value); }
    void WriteInt64(std::int64_t value) { WriteUInt64(static_cast<std::uint64_t>(value)); }
    void WriteUInt64(std::uint64_t value) { WriteBits(value, sizeof value); }
    // The bit pattern is stored, not a rounded number, so 1.0 becomes 0x3FF0000000000000 and -0.0
    // keeps its sign.
    void WriteDouble(double value) { WriteUInt64(std::bit_cast<std::uint64_t>(value)); }
    void Write(ByteView bytes) { stream->Write(bytes); }
    void Flush() { stream->Flush(); }

private:
    void WriteBits(std::uint64_t value, std::size_t size);

    Stream* stream;
    Endian order;
};

}  // namespace Base
