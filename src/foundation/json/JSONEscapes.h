#pragma once

#include <string_view>

/// The short escapes: a backslash and `Letters[i]` stand for `Characters[i]`.
namespace Zarel::Util::JSONEscapes {

inline constexpr std::string_view Letters = "btnfr\"\\";
inline constexpr std::string_view Characters = "\b\t\n\f\r\"\\";

}  // namespace Zarel::Util::JSONEscapes
