#pragma once

#include "base/Variant.h"
#include "saving/economy/CurrencyType.h"
#include "script/EvaluatorFunc.h"

#include <optional>
#include <string>
#include <vector>

namespace Zarel::Saving {

/// A price text, once read.
struct ParsedCurrency {
    CurrencyType Type;
    Util::EvaluatorFunc<double> AmountFunc;  ///< Gives NaN if the text after the symbol is no formula.

    bool IsConstant() const { return AmountFunc.IsConstant(); }

    /// The value without a context, truncated and clamped. NaN gives 0.
    int Amount() const;
};

/// What the static configuration says of one currency.
struct CurrencyConfiguration {
    /// Reads a currency's symbol followed by a formula. None if the text begins with no symbol.
    static std::optional<ParsedCurrency> ParseCurrency(std::string_view input);

    /// `section` is the currency's own dictionary.
    CurrencyConfiguration(CurrencyType type, const Base::Dictionary& section);

    CurrencyType Type;
    int InitialValue;
    bool Tapjoy;                                           ///< The offer wall pays in this currency.
    std::optional<std::vector<std::string>> SourceEvents;  ///< Analytics event names by `CurrencySourceType`.
    std::optional<std::string> SpentEvent;
    std::vector<std::string> ConfigSymbols;  ///< Prefixes that mark a price as being in this currency.
    std::string DisplayName;
    std::string FormatString;  ///< Its "{0}" is the amount.
    std::string Abbreviation;  ///< The key in award dictionaries.
    bool IsPrimaryOndrelCurrency;
    bool IsSecondaryOndrelCurrency;
    int SortOrder;

    /// By source, how much must add up before analytics hears of it.
    Base::OrderedMap<std::string, int> EventCoalescingLimit;
};

namespace CurrencyTypeExtensions {

/// Read once, and good on any thread. Raises `RangeError` for a number that is no currency type.
const CurrencyConfiguration& GetConfiguration(CurrencyType type);

/// The amount in the currency's format: "12,345", or in short "12.3K".
std::string ToString(CurrencyType type, float amount, bool shortStr);

}  // namespace CurrencyTypeExtensions
}  // namespace Zarel::Saving
