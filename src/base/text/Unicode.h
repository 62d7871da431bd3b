#pragma once

#include <string>
#include <string_view>

// Character classes, case and order by Unicode's own rules, the same in every locale.
namespace Base {

bool IsLetter(char32_t character);
bool IsDigit(char32_t character);
bool IsLetterOrDigit(char32_t character);
bool IsWhiteSpace(char32_t character);

/// Each character maps to exactly one, so "İ" becomes a plain "i".
std::string ToLower(std::string_view text);

/// Dictionary order, "a" < "A" < "b" < "é" < "f": -1, 0 or 1.
int Collate(std::string_view a, std::string_view b);

/// Whether they are the same word to a dictionary that looks at neither case nor accents.
bool EqualsIgnoreCaseAndAccents(std::string_view a, std::string_view b);

}  // namespace Base
