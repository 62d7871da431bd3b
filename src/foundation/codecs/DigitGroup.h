#pragma once

#include "base/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Zarel::Util {

/// The arithmetic of both text codecs: a group of bytes is one big-endian number, written with one digit more than it
/// has bytes. A short group is padded with zeros to encode it and with the highest digit to decode it, so that cutting
/// off the same number of places on either side loses nothing.
struct DigitGroup {
    std::size_t ByteCount;
    char FirstDigit;
    char LastDigit;

    constexpr std::size_t DigitCount() const { return ByteCount + 1; }
    constexpr std::uint64_t MaxValue() const { return (std::uint64_t{1} << 8 * ByteCount) - 1; }
    constexpr bool IsDigit(char c) const { return c >= FirstDigit && c <= LastDigit; }
    constexpr std::size_t EncodedLength(std::size_t bytes) const { return bytes + (bytes + ByteCount - 1) / ByteCount; }

    /// Writes the digits of up to one group at the start of `output` and returns their number.
    std::size_t EncodeValue(Base::ByteView bytes, std::span<char> output) const;
    /// The number that up to one group of digits stands for. It may exceed MaxValue.
    std::uint64_t ValueOf(std::string_view digits) const;
    /// Appends the leading `count` bytes of a group's number.
    void DecodeValue(std::uint64_t value, std::size_t count, Base::Bytes& output) const;

private:
    constexpr std::uint64_t Radix() const { return static_cast<std::uint64_t>(LastDigit - FirstDigit + 1); }
};

}  // namespace Zarel::Util
