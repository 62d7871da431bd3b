#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Zarel::Ui {

/// The width of a text in ems.
using TextRuler = std::function<float(std::u16string_view)>;

struct FittedLine {
    std::u16string Text;
    float Squish = 1;  ///< The horizontal scale at which it fits.
};

/// Squeezes a text that is too wide, down to `minSquish`; beyond that it is cut, and ends in "...".
FittedLine FitSingleLine(std::u16string_view text, float width, float minSquish, const TextRuler& ruler);

/// The widths of single characters in ems, by their UTF-16 units. Kerning aside, they add up to a line's.
using CharacterWidths = std::unordered_map<char32_t, float>;

/// Breaks lines at spaces, after hyphens, at every ideograph and Hiragana, and inside a word that is wider than the
/// box. A line holds at least one character. Empty lines at the start are dropped.
///
/// Given `characters`, it adds up their widths and measures a line only when that comes close to the box, which is many
/// times faster; but a font that kerns some letters apart may then make a line a little too wide.
std::u16string WrapText(std::u16string_view text, float width, const TextRuler& ruler,
                        CharacterWidths* characters = nullptr);

}  // namespace Zarel::Ui
