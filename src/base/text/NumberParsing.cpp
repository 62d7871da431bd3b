#include "base/Errors.h"
#include "base/text/Numbers.h"
#include "base/text/Text.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace Base {
namespace {

/// Removes a leading sign and returns whether it was a minus.
bool TakeSign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    return negative;
}

std::optional<bool> ParseBool(std::string_view text) {
    if (EqualsIgnoreCase(text, "true"))
        return true;
    if (EqualsIgnoreCase(text, "false"))
        return false;
    return std::nullopt;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    const bool negative = TakeSign(text);
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    const std::uint64_t limit = negative ? 0 - static_cast<std::uint64_t>(std::numeric_limits<T>::min())
                                         : static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if (error != std::errc() || end != text.data() + text.size() || magnitude > limit)
        return std::nullopt;
    return static_cast<T>(negative ? 0 - magnitude : magnitude);
}

std::string WithoutGroupSeparators(std::string_view text) {
    const std::size_t wholeEnd = std::min(text.find_first_not_of("0123456789,"), text.size());
    std::string plain(text.substr(0, wholeEnd));
    std::erase(plain, ',');
    return plain.append(text.substr(wholeEnd));
}

/// For a well-formed number that is out of range: whether it is so by being tiny rather than huge.
bool IsTiny(std::string_view number) {
    const std::size_t exponentMark = std::min(number.find_first_of("eE"), number.size());
    const auto point = static_cast<std::int64_t>(std::min(number.find('.'), exponentMark));
    const auto firstDigit = static_cast<std::int64_t>(number.find_first_not_of("0."));
    if (exponentMark == number.size())
        return firstDigit > point;
    const std::string_view exponentText = number.substr(exponentMark + 1);
    const auto exponent = ParseInteger<std::int32_t>(exponentText);
    return exponent ? point - firstDigit + *exponent < 0 : exponentText.starts_with('-');
}

template <class T>
std::optional<T> ParseReal(std::string_view text) {
    if (text == "NaN")
        return std::numeric_limits<T>::quiet_NaN();
    const T sign = TakeSign(text) ? -1 : 1;
    if (text == "Infinity")
        return sign * std::numeric_limits<T>::infinity();
    if (text.empty() || !(IsAsciiDigit(text.front()) || text.front() == '.'))
        return std::nullopt;

    const std::string number = WithoutGroupSeparators(text);
    T magnitude = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), magnitude);
    if (end != number.data() + number.size() || (error != std::errc() && !IsTiny(number)))
        return std::nullopt;
    return sign * magnitude;
}

}  // namespace

template <class T>
std::optional<T> TryParse(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>)
        return ParseBool(Trim(text));
    else if constexpr (std::is_integral_v<T>)
        return ParseInteger<T>(Trim(text));
    else
        return ParseReal<T>(Trim(text));
}

template <class T>
T Parse(std::string_view text) {
    if (const auto value = TryParse<T>(text))
        return *value;
    const char* wanted = std::is_same_v<T, bool> ? "true or false" : "a number of the wanted kind and size";
    throw FormatError("\"" + std::string(text) + "\" is not " + wanted);
}

#define PARSES(T)                                                                                                      \
    template std::optional<T> TryParse<T>(std::string_view);                                                           \
    template T Parse<T>(std::string_view)

PARSES(bool);
PARSES(std::int8_t);
PARSES(std::uint8_t);
PARSES(std::int16_t);
PARSES(std::uint16_t);
PARSES(std::int32_t);
PARSES(std::uint32_t);
PARSES(std::int64_t);
PARSES(std::uint64_t);
PARSES(float);
PARSES(double);

}  // namespace Base
