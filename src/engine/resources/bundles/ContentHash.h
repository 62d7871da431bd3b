#pragma once

#include "base/Bytes.h"

#include <array>
#include <optional>
#include <string>

namespace Motor {

/// 128 bits that tell one build of a bundle from another. All zeros stands for none.
struct ContentHash {
    /// From 32 hexadecimal digits.
    static std::optional<ContentHash> TryParse(std::string_view digits);
    static ContentHash Of(Base::ByteView contents);

    bool IsValid() const { return *this != ContentHash(); }
    std::string ToString() const;
    bool operator==(const ContentHash&) const = default;

    std::array<std::uint8_t, 16> Bits{};
};

}  // namespace Motor
