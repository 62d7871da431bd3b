/*
 * Breaks text into lines and places its glyphs, in ems. Set cleans the text, splits it at newlines
 * and hands each line to AddLine, which cuts it into runs of one font and has that font's Typeface
 * shape them. Horizontal alignment takes two steps, one in each method, because the longest width
 * is known only after the last line.
 */
#include "engine/text/TextLayout.h"

#include "base/text/Utf.h"
#include "engine/text/Typeface.h"

#include <algorithm>

namespace Motor {
namespace {

/// Control characters would show as boxes.
std::u32string Printable(const std::string& text) {
    std::u32string characters = Base::ToUtf32(text);
    // Tabs must become spaces first, or the next step would erase them with the other control
    // characters.
    std::ranges::replace(characters, U'\t', U' ');
    std::erase_if(characters, [](char32_t character) { return character < U' ' && character != U'\n'; });
    return characters;
}

}  // namespace

void TextLayout::Set(std::string_view newText, const Settings& newSettings) {
    if (newText == text && newSettings == settings)
        return;
    // Looked up again only when font or style changes; new text, spacing or alignment keeps it.
    if (!font || newSettings.Font != settings.Font || newSettings.Style != settings.Style)
        font = (newSettings.Font ? newSettings.Font : Font::Default())->Styled(newSettings.Style);
    text = newText;
    settings = newSettings;
    glyphs.clear();
    size = {};
    if (text.empty())
        return;

    const std::u32string characters = Printable(text);
    // Centres the capitals in the line: at a cap height of 0.7 the baseline lies (1.15 + 0.7) / 2
    // = 0.925 below the top, leaving 0.225 above and below them.
    const float baseline = (LineHeight + font->Face().CapHeight()) / 2;
    // The bound is inclusive so that a final newline still opens an empty line: "a\n" is two lines
    // high.
    for (std::size_t start = 0; start <= characters.size();) {
        const std::size_t end = std::min(characters.find(U'\n', start), characters.size());
        size.x =
            std::max(size.x, AddLine(std::u32string_view(characters).substr(start, end - start), -size.y - baseline));
        size.y += LineHeight * settings.LineSpacing;
        start = end + 1;
    }
    // AddLine has taken off the line's own share. With a longest line of 10, a line of 6 and an
    // alignment of 0.5, the pens move by -3 + 5 = 2, half the slack.
    for (Glyph& glyph : glyphs)
        glyph.Pen.x += size.x * settings.Alignment;
}

/// Sets the line with its alignment point at x = 0, and returns its width.
float TextLayout::AddLine(std::u32string_view line, float baseline) {
    const std::size_t first = glyphs.size();
    float width = 0;
    while (!line.empty()) {
        Font& runFont = FontFor(line.front());
        // The first character always matches, so a run is never empty and the loop ends.
        const auto runEnd = std::ranges::find_if(line, [&](char32_t next) { return &FontFor(next) != &runFont; });
        const auto length = static_cast<std::size_t>(runEnd - line.begin());
        for (const Typeface::Glyph& shaped : runFont.Face().Shape(line.substr(0, length))) {
            const Vector2 pen(width + shaped.OffsetX, baseline + shaped.OffsetY);
            glyphs.push_back({&runFont, shaped.Index, shaped.Character, pen});
            width += shaped.Advance;
        }
        line.remove_prefix(length);
    }
    for (Glyph& glyph : std::span(glyphs).subspan(first))
        glyph.Pen.x -= width * settings.Alignment;
    return width;
}

Font& TextLayout::FontFor(char32_t character) {
    if (font->Face().Has(character))
        return *font;
    // Fetched at the first character the font lacks, then kept.
    if (!fallback)
        fallback = Font::Fallback();
    return *fallback;
}

}  // namespace Motor
