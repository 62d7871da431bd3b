#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Zarel::Saving {

inline constexpr int LargestAmount = std::numeric_limits<int>::max();

/// Amounts are summed in 64 bits and stop at the ends of the 32 that are saved, so that no balance wraps around.
constexpr int ClampAmount(std::int64_t amount) {
    return static_cast<int>(std::clamp<std::int64_t>(amount, std::numeric_limits<int>::min(), LargestAmount));
}

constexpr int AddAmounts(int a, int b) {
    return ClampAmount(std::int64_t{a} + b);
}

/// The lifetime totals whose difference is a balance. What one of them has no room for comes off the other, so a
/// player who has earned and spent billions can go on doing both.
struct Totals {
    int Earned = 0;
    int Spent = 0;

    constexpr std::int64_t Balance() const { return std::int64_t{Earned} - Spent; }

    constexpr Totals Earning(int amount) const {
        const int earned = AddAmounts(Earned, amount);
        return {earned, ClampAmount(std::max<std::int64_t>(earned - (Balance() + amount), std::min(Spent, 0)))};
    }

    constexpr Totals Spending(int amount) const {
        const int spent = AddAmounts(Spent, amount);
        return {ClampAmount(Balance() - amount + spent), spent};
    }
};

}  // namespace Zarel::Saving
