#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace Zarel::Util::EndianUtil {

/// Swaps the byte order in place.
inline std::span<std::uint8_t> Reverse(std::span<std::uint8_t> data) {
    std::ranges::reverse(data);
    return data;
}

}  // namespace Zarel::Util::EndianUtil
