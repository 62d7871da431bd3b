#pragma once

#include "base/time/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

/// What the reader and the writer of binary property lists agree on. docs/formats.md has the layout.
namespace Zarel::Util::PropertyListFormat {

inline constexpr std::string_view Magic = "bplist00";
inline constexpr std::size_t TrailerSize = 32;
inline constexpr std::size_t UnusedTrailerBytes = 6;

enum class ObjectKind : std::uint8_t {
    Simple = 0x0,
    Integer = 0x1,
    Real = 0x2,
    Date = 0x3,
    Data = 0x4,
    AsciiString = 0x5,
    Utf16String = 0x6,
    Uid = 0x8,
    Array = 0xA,
    Set = 0xC,
    Dictionary = 0xD,
};

/// The first byte of every object.
struct Marker {
    /// Values of `Detail`. That of a number or date is the power of two that gives its size.
    static constexpr unsigned Null = 0x0, False = 0x8, True = 0x9;
    static constexpr unsigned FourBytes = 2, EightBytes = 3;
    static constexpr unsigned CountFollows = 0xF;

    ObjectKind Kind;  ///< The high nibble.
    unsigned Detail;  ///< The low nibble.

    static constexpr Marker From(std::uint8_t byte) { return {static_cast<ObjectKind>(byte >> 4), byte & 0xFU}; }
    constexpr std::uint8_t ToByte() const {
        return static_cast<std::uint8_t>(static_cast<unsigned>(Kind) << 4 | Detail);
    }
};

/// Dates are seconds from this moment.
inline Base::DateTime Epoch() {
    return {2001, 1, 1, 0, 0, 0, Base::DateTimeKind::Utc};
}

}  // namespace Zarel::Util::PropertyListFormat
