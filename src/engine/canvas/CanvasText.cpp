/*
 * Breaks the text into lines, drops those that exceed the box and draws the rest by its alignment.
 * Fitted has AddLines cut up each paragraph, and AddLines measures candidates through the member
 * `layout`. Every measurement overwrites that layout, so Draw fills it only with the finished
 * result of Fitted, and const methods still change shared state.
 */
#include "engine/canvas/CanvasText.h"

#include "base/text/Text.h"
#include "engine/graphics/Painter.h"

#include <algorithm>

namespace Motor {

std::string CanvasText::Fitted(Vector2 size) const {
    std::vector<std::string> lines;
    for (const auto& paragraph : Base::Split(Text, '\n'))
        AddLines(paragraph, size.x, lines);

    // The first line is always kept: a box that is a little too low should not be blank.
    const float lineHeight = TextLayout::LineHeight * LineSpacing * static_cast<float>(FontSize);
    // With lines of 20 and a height of 45, three lines need 60, so one goes; the remaining 40 fit.
    while (VerticalOverflow == VerticalOverflow::Truncate && lines.size() > 1 &&
           static_cast<float>(lines.size()) * lineHeight > size.y + 0.5f)
        lines.pop_back();
    return Base::Join(lines, "\n");
}

Vector2 CanvasText::PreferredSize() const {
    return Measure(Text);
}

void CanvasText::Draw(Painter& painter, const Rect& area, Motor::Color tint) const {
    const auto em = static_cast<float>(FontSize);
    layout.Set(Fitted(area.Size()), Settings());
    const Vector2 size = layout.Size() * em;
    const Vector2 corner = area.Min() + (area.Size() - size) * FractionsOf(Alignment);
    // The text is handed over by its top left corner, hence the added height.
    painter.DrawText(layout, {corner.x, corner.y + size.y}, em, tint, lastPixelEm);
}

TextLayout::Settings CanvasText::Settings() const {
    return {Font, FontStyle, LineSpacing, FractionsOf(Alignment).x};
}

Vector2 CanvasText::Measure(std::string_view text) const {
    layout.Set(text, Settings());
    return layout.Size() * static_cast<float>(FontSize);
}

void CanvasText::AddLines(std::string_view paragraph, float width, std::vector<std::string>& lines) const {
    const auto fits = [&](std::size_t length) { return Measure(paragraph.substr(0, length)).x <= width + 0.5f; };
    while (HorizontalOverflow == HorizontalOverflow::Wrap && !fits(paragraph.size())) {
        std::size_t end = paragraph.find(' ');
        if (end == std::string_view::npos)
            break;
        // Moves the break to the last space before which the text still fits. The first space is
        // accepted even if its word is too wide, so each round uses up a word and the loop ends.
        for (std::size_t next = end; next != std::string_view::npos && fits(next); next = paragraph.find(' ', next + 1))
            end = next;
        lines.emplace_back(paragraph.substr(0, end));
        paragraph.remove_prefix(end + 1);
    }
    // The remainder, or an empty paragraph, still becomes a line, which keeps blank lines.
    lines.emplace_back(paragraph);
}

}  // namespace Motor
