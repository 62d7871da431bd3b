#pragma once

#include "base/reflection/Forward.h"

#include <array>
#include <string_view>

namespace Zarel::Saving {

enum class CurrencyType { Basic, Premium };

inline constexpr std::array CurrencyTypes{CurrencyType::Basic, CurrencyType::Premium};

void Describe(Base::TypeBuilder<CurrencyType>& type);

/// A saved number need not be one of the types.
constexpr bool IsDefined(CurrencyType type) {
    return type == CurrencyType::Basic || type == CurrencyType::Premium;
}

constexpr std::string_view NameOf(CurrencyType type) {
    return type == CurrencyType::Basic ? "Basic" : "Premium";
}

/// Where a gain came from.
enum class CurrencySourceType { Purchased, Withdrawn, EarnedFromTapjoy, EarnedFromPromoCode, EarnedInGame };

}  // namespace Zarel::Saving
