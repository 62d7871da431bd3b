#pragma once

#include "base/Errors.h"
#include "base/io/Endian.h"
#include "base/io/Stream.h"

#include <bit>

namespace Base {

/// The data ended in the middle of a value.
class EndOfStreamError : public IOError {
public:
    using IOError::IOError;
};

/// Reads numbers in one byte order from a stream, which must outlive it. It never reads ahead.
class BinaryReader {
public:
    BinaryReader(Stream& source, Endian byteOrder) : stream(&source), order(byteOrder) {}

    Stream& BaseStream() const { return *stream; }

    /// These raise EndOfStreamError when the data ends first.
    bool ReadBoolean() { return ReadByte() != 0; }
    std::uint8_t ReadByte() { return ReadInteger<std::uint8_t>(); }
    std::int16_t ReadInt16() { return ReadInteger<std::int16_t>(); }
    std::uint16_t ReadUInt16() { return ReadInteger<std::uint16_t>(); }
    std::int32_t ReadInt32() { return ReadInteger<std::int32_t>(); }
    std::uint32_t ReadUInt32() { return ReadInteger<std::uint32_t>(); }
    std::int64_t ReadInt64() { return ReadInteger<std::int64_t>(); }
    std::uint64_t ReadUInt64() { return ReadInteger<std::uint64_t>(); }
    double ReadDouble() { return std::bit_cast<double>(ReadUInt64()); }
    Bytes ReadExactly(std::int64_t count);

    /// Up to `count` bytes. Memory grows with what arrives, so the count may come from outside; a negative one
    /// raises RangeError.
    Bytes ReadBytes(std::int64_t count);
    std::size_t Read(std::span<std::uint8_t> buffer) { return stream->Read(buffer); }

private:
    template <class T>
    T ReadInteger() {
        return static_cast<T>(ReadBits(sizeof(T)));
    }
    std::uint64_t ReadBits(std::size_t size);

    Stream* stream;
    Endian order;
};

}  // namespace Base
