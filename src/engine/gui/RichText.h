#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Motor {

/// A stretch of text that looks the same throughout.
struct TextRun {
    std::string_view Text;
    bool Bold = false;
    bool Italic = false;
    std::optional<float> Size;
    std::optional<Color> Tint;

    bool operator==(const TextRun&) const = default;
};

/// Splits text at <b>, <i>, <size=N> and <color=C> and their closing tags. Whatever else looks like a tag, or closes
/// one that is not open, is text. The runs point into `text`.
std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace Motor
