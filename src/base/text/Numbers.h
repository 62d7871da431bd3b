#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Numbers as text, the same in every locale.
namespace Base {

/// T is bool, float, double or an integer type of <cstdint>. White space may surround the value.
/// - Integers: an optional sign and decimal digits, within the range of T.
/// - Reals: also a fraction, an exponent, commas between whole digits, "NaN", "Infinity" and "-Infinity". A number
///   too large for T is refused, and one too small is 0.
/// - bool: "true" or "false" in any case.
template <class T>
std::optional<T> TryParse(std::string_view text);

/// As TryParse, raising FormatError.
template <class T>
T Parse(std::string_view text);

/// `format` is a letter with an optional precision, or a pattern such as "0.00", "#,##0" or "0.#%":
///
///     D4 0042    x4 002a    F1 1234.5    N2 1,234.50    P1 12.5 %    E2 1.23E+003    G3 1.23E+03    R reads back
///
/// The default is G, with 15 significant digits for a double and 7 for a float. Halves round away from zero, and
/// zero has no sign. An unknown letter, or D or X for a real, raises FormatError.
std::string FormatNumber(std::int64_t value, std::string_view format = {});
std::string FormatNumber(std::uint64_t value, std::string_view format = {});
std::string FormatNumber(float value, std::string_view format = {});
std::string FormatNumber(double value, std::string_view format = {});

/// Other integers. In hexadecimal a negative one shows the bits of its own width.
template <std::integral T>
std::string FormatNumber(T value, std::string_view format = {}) {
    if constexpr (std::is_signed_v<T>) {
        if (format.starts_with('x') || format.starts_with('X'))
            return FormatNumber(std::uint64_t{static_cast<std::make_unsigned_t<T>>(value)}, format);
        return FormatNumber(std::int64_t{value}, format);
    } else {
        return FormatNumber(std::uint64_t{value}, format);
    }
}

}  // namespace Base
