#pragma once

#include <array>
#include <string_view>

namespace Zarel::Saving {

enum class CurrencyType { Basic, Premium };

inline constexpr std::array CurrencyTypes{CurrencyType::Basic, CurrencyType::Premium};

constexpr std::string_view NameOf(CurrencyType type) {
    return type == CurrencyType::Basic ? "Basic" : "Premium";
}

/// Where a gain came from.
enum class CurrencySourceType { Purchased, Withdrawn, EarnedFromTapjoy, EarnedFromPromoCode, EarnedInGame };

}  // namespace Zarel::Saving
