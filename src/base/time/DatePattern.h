#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What the printing and the parsing of dates have in common.
namespace Base::DatePattern {

inline constexpr std::array<std::string_view, 12> MonthNames = {"January",   "February", "March",    "April",
                                                                "May",       "June",     "July",     "August",
                                                                "September", "October",  "November", "December"};
inline constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                             "Thursday", "Friday", "Saturday"};
inline constexpr std::size_t FractionDigits = 7;

/// A run of one field letter, such as "MMM", or literal text.
struct Token {
    char Letter = 0;  ///< 0 for literal text.
    std::size_t Count = 0;
    std::string Literal;  ///< With F: the point before the fraction, which comes and goes with it.

    /// Three letters stand for a name's first three; more stand for all of it.
    std::string_view Shorten(std::string_view name) const { return Count == 3 ? name.substr(0, 3) : name; }
};

/// Takes a standard letter or a custom pattern apart. Raises FormatError if it is malformed.
std::vector<Token> Tokenize(std::string_view format);

}  // namespace Base::DatePattern
