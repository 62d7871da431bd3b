#include "base/Errors.h"
#include "base/text/DecimalDigits.h"
#include "base/text/Numbers.h"
#include "base/text/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <limits>

namespace Base {
namespace {

/// A letter and at most two digits, such as "N2".
struct StandardFormat {
    char Letter = 'G';  ///< In upper case.
    bool Lower = false;
    std::optional<int> Precision;
};

std::optional<StandardFormat> AsStandard(std::string_view format) {
    if (format.empty())
        return StandardFormat{};
    const std::string_view digits = format.substr(1);
    if (!IsAsciiLetter(format.front()) || digits.size() > 2 || !std::ranges::all_of(digits, IsAsciiDigit))
        return std::nullopt;
    const char letter = ToUpperAscii(format.front());
    return StandardFormat{letter, letter != format.front(), TryParse<int>(digits)};
}

std::string Fixed(DecimalDigits number, int decimals, bool grouped) {
    number.RoundToDecimals(decimals);
    return number.Sign() + number.Whole(1, grouped) + number.Fraction(decimals);
}

std::string Scientific(DecimalDigits number, int fewestDecimals, bool lower, int exponentDigits) {
    const int exponent = number.Exponent();
    number.MultiplyByPowerOfTen(-exponent);
    return number.Sign() + number.Whole(1) + number.Fraction(fewestDecimals) +
           fmt::format("{}{:+0{}}", lower ? 'e' : 'E', exponent, exponentDigits + 1);
}

std::string General(DecimalDigits number, int precision, bool lower) {
    number.RoundToSignificant(precision);
    if (number.Exponent() <= -5 || number.Exponent() >= precision)
        return Scientific(number, 0, lower, 2);
    return number.Sign() + number.Whole(1) + number.Fraction(0);
}

std::string Standard(DecimalDigits number, const StandardFormat& format, int generalPrecision) {
    switch (format.Letter) {
    case 'G': return General(number, format.Precision > 0 ? *format.Precision : generalPrecision, format.Lower);
    case 'F': return Fixed(number, format.Precision.value_or(2), false);
    case 'N': return Fixed(number, format.Precision.value_or(2), true);
    case 'P': number.MultiplyByPowerOfTen(2); return Fixed(number, format.Precision.value_or(2), true) + " %";
    case 'E':
        number.RoundToSignificant(format.Precision.value_or(6) + 1);
        return Scientific(number, format.Precision.value_or(6), format.Lower, 3);
    default: throw FormatError(fmt::format("The format {} does not suit this number", format.Letter));
    }
}

/// One run of 0 # , and . between literal texts.
std::string Custom(DecimalDigits number, std::string_view pattern) {
    const std::size_t start = pattern.find_first_of("0#.");
    if (start == pattern.npos)
        return std::string(pattern);
    const std::size_t end = std::min(pattern.find_first_not_of("0#.,", start), pattern.size());
    const std::string_view places = pattern.substr(start, end - start);
    const std::string_view whole = places.substr(0, places.find('.'));
    const std::string_view fraction = places.substr(whole.size());
    const auto countPlaces = [](std::string_view text) {
        return static_cast<int>(std::ranges::count_if(text, [](char c) { return c == '0' || c == '#'; }));
    };

    if (Contains(pattern, "%"))
        number.MultiplyByPowerOfTen(2);
    number.RoundToDecimals(countPlaces(fraction));
    return number.Sign().append(pattern.substr(0, start)) +
           number.Whole(countPlaces(TrimStart(whole, "#,")), Contains(whole, ",")) +
           number.Fraction(countPlaces(TrimEnd(fraction, "#,"))).append(pattern.substr(end));
}

std::string FormatInteger(std::uint64_t bits, bool negative, std::string_view format) {
    constexpr int AllDigits = 20;
    const DecimalDigits number(negative ? 0 - bits : bits, negative);
    const auto standard = AsStandard(format);
    if (!standard)
        return Custom(number, format);

    const int fewestDigits = std::max(standard->Precision.value_or(1), 1);
    if (standard->Letter == 'D' || standard->Letter == 'R')
        return number.Sign() + number.Whole(fewestDigits);
    if (standard->Letter == 'X')
        return standard->Lower ? fmt::format("{:0{}x}", bits, fewestDigits)
                               : fmt::format("{:0{}X}", bits, fewestDigits);
    return Standard(number, *standard, AllDigits);
}

template <class T>
std::string FormatReal(T value, int usualDigits, std::string_view format) {
    constexpr int ExactDigits = std::numeric_limits<T>::max_digits10;
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";

    const auto digits = [value](int count) { return DecimalDigits(static_cast<double>(value), count); };
    const auto standard = AsStandard(format);
    if (!standard)
        return Custom(digits(usualDigits), format);
    if (standard->Letter == 'R') {
        const std::string usual = General(digits(usualDigits), usualDigits, false);
        return TryParse<T>(usual) == value ? usual : General(digits(ExactDigits), ExactDigits, false);
    }
    // The digits beyond the usual ones are noise of the binary form, shown only when asked for by number.
    const bool wantsMore = (standard->Letter == 'G' && standard->Precision > usualDigits) ||
                           (standard->Letter == 'E' && standard->Precision >= usualDigits);
    return Standard(digits(wantsMore ? ExactDigits : usualDigits), *standard, usualDigits);
}

}  // namespace

std::string FormatNumber(std::int64_t value, std::string_view format) {
    return FormatInteger(static_cast<std::uint64_t>(value), value < 0, format);
}

std::string FormatNumber(std::uint64_t value, std::string_view format) {
    return FormatInteger(value, false, format);
}

std::string FormatNumber(float value, std::string_view format) {
    return FormatReal(value, 7, format);
}

std::string FormatNumber(double value, std::string_view format) {
    return FormatReal(value, 15, format);
}

}  // namespace Base
