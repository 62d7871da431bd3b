#pragma once

#include "engine/text/Font.h"

namespace Motor {

/// Text set in lines. Lengths are in ems, from the block's top left, with y upwards.
class TextLayout {
public:
    static constexpr float LineHeight = 1.15f;

    struct Settings {
        std::shared_ptr<Motor::Font> Font;  ///< Null for the default.
        FontStyle Style = FontStyle::Normal;
        float LineSpacing = 1;
        float Alignment = 0;  ///< The share of a short line's slack that goes on its left.

        bool operator==(const Settings&) const = default;
    };

    struct Glyph {
        Motor::Font* Font;
        std::uint32_t Index;
        char32_t Character;
        Vector2 Pen;
    };

    /// Sets the text, unless that is what it holds already.
    void Set(std::string_view newText, const Settings& newSettings);

    const std::vector<Glyph>& Glyphs() const { return glyphs; }
    /// The longest line's advance, by the lines' height. Zero for an empty text.
    Vector2 Size() const { return size; }

private:
    float AddLine(std::u32string_view line, float baseline);
    Font& FontFor(char32_t character);

    std::string text;
    Settings settings;
    std::shared_ptr<Font> font;
    std::shared_ptr<Font> fallback;
    std::vector<Glyph> glyphs;
    Vector2 size;
};

}  // namespace Motor
