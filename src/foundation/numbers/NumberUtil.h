#pragma once

#include <cmath>
#include <cstdint>

namespace Zarel::Util::NumberUtil {

constexpr std::uint32_t GetUnsignedInt(std::int32_t x) {
    return static_cast<std::uint32_t>(x);
}

constexpr std::uint64_t GetUnsignedLong(std::int64_t x) {
    return static_cast<std::uint64_t>(x);
}

/// The truth of a number: false for zero and for NaN.
constexpr bool IsNonZero(double value) {
    return value < 0 || value > 0;
}

inline double ZeroForNaN(double value) {
    return std::isnan(value) ? 0 : value;
}

}  // namespace Zarel::Util::NumberUtil
