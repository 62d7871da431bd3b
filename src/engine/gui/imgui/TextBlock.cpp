/*
 * Breaks text into lines and draws them. The constructor lays the text out through Set, which
 * hands each styled run to AddRun. Words pass through AddWord, which decides where to wrap, and
 * both words and spaces end in Append, which extends the last line. The pieces are views into the
 * caller's text, so that text must outlive the block. Measuring, drawing and Wrapped only read the
 * finished lines.
 */
#include "engine/gui/imgui/TextBlock.h"

#include "base/text/Text.h"
#include "base/text/Utf.h"
#include "engine/gui/imgui/Paint.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace Motor::Im {

namespace {

/// Where the baseline lies in a line of text, from its top.
constexpr float Baseline = 0.82f;
/// Pure colours are hard to read on the dark skin.
constexpr float TintLightening = 0.3f;

// Bold from the tag and from the usual face add up: an italic run in a bold block becomes
// BoldItalic.
Face FaceOf(const TextRun& run, Face usual) {
    const bool bold = run.Bold || usual == Face::Bold;
    if (run.Italic)
        return bold ? Face::BoldItalic : Face::Italic;
    return bold ? Face::Bold : usual;
}

// The part of a line's spare width that goes to its left.
float ShareOfSlack(GuiAlign align) {
    return align == GuiAlign::Left ? 0 : align == GuiAlign::Center ? 0.5f : 1;
}

}  // namespace

TextBlock::TextBlock(Fonts& fonts, std::string_view text, const Options& options) : maxWidth(options.MaxWidth) {
    fonts.Need(text);
    Set(fonts, text, options);
    Options smaller = options;
    // A smaller size of font may not give narrower glyphs until the atlas has it, so each step takes a pixel at least.
    while (options.KeepWords && widestWord > maxWidth && smaller.FontSize > options.FontSize / 2) {
        // At size 40, with a 125-pixel word and room for 100, the next size is min(32, 39) = 32,
        // and 20 is the floor. A word still too wide at half size is broken inside by AddWord.
        smaller.FontSize =
            std::max(std::min(smaller.FontSize * maxWidth / widestWord, smaller.FontSize - 1), options.FontSize / 2);
        Set(fonts, text, smaller);
    }
}

void TextBlock::Set(Fonts& fonts, std::string_view text, const Options& options) {
    // The constructor may call this again at a smaller size, so nothing of the last layout may
    // stay.
    lines.clear();
    widestWord = 0;
    lines.emplace_back();
    for (const TextRun& run : options.Rich ? ParseRichText(text) : std::vector<TextRun>{{.Text = text}}) {
        // A tagged size has its own scale and does not follow a shrinking FontSize.
        const float size = run.Size ? *run.Size * options.TagScale : options.FontSize;
        AddRun(run.Text, {.Font = fonts.Get(FaceOf(run, options.Face), size), .Tint = run.Tint});
    }
    // An empty line, as between two breaks in a row, still takes the height of the usual font.
    for (Line& line : lines)
        if (line.Pieces.empty())
            line.Height = fonts.Get(options.Face, options.FontSize).LineHeight;
}

void TextBlock::AddRun(std::string_view text, Piece look) {
    while (!text.empty()) {
        std::size_t length = 1;
        if (text.front() == '\n') {
            lines.emplace_back();
        } else if (text.front() == ' ') {
            // A space moves only the cursor and never wraps, so spaces at a line's end stay out of
            // its Width.
            Append(text.substr(0, 1), look);
        } else {
            length = std::min(text.find_first_of(" \n"), text.size());
            AddWord(text.substr(0, length), look);
        }
        text.remove_prefix(length);
    }
}

void TextBlock::AddWord(std::string_view word, Piece look) {
    const auto put = [&](std::string_view text, float width) {
        // Width is 0 until a word stands on the line, so the first word or character is placed
        // even if it does not fit.
        if (lines.back().Width > 0 && lines.back().Cursor + width > maxWidth)
            lines.emplace_back();
        Append(text, look);
        lines.back().Width = lines.back().Cursor;
    };
    const float width = look.Font.WidthOf(word);
    widestWord = std::max(widestWord, width);
    if (width <= maxWidth)
        return put(word, width);
    for (std::size_t end = 0; end < word.size();) {
        const std::size_t start = end;
        Base::NextCodePoint(word, end);
        const std::string_view character = word.substr(start, end - start);
        put(character, look.Font.WidthOf(character));
    }
}

void TextBlock::Append(std::string_view text, Piece look) {
    Line& line = lines.back();
    // Runs are set apart by their tags, so text that goes straight on from the last piece looks like it.
    if (!line.Pieces.empty() && std::to_address(line.Pieces.back().Text.end()) == text.data()) {
        // Stretching the view lets the words and spaces of a run on one line be drawn as one
        // piece.
        std::string_view& last = line.Pieces.back().Text;
        last = {last.data(), last.size() + text.size()};
    } else {
        line.Pieces.push_back({text, look.Font, look.Tint, line.Cursor});
    }
    line.Cursor += look.Font.WidthOf(text);
    line.Height = std::max(line.Height, look.Font.LineHeight);
}

float TextBlock::Width() const {
    // Set leaves at least one line, so there is a maximum to read.
    return std::ranges::max_element(lines, {}, &Line::Width)->Width;
}

float TextBlock::Height() const {
    return std::accumulate(lines.begin(), lines.end(), 0.0f,
                           [](float sum, const Line& line) { return sum + line.Height; });
}

void TextBlock::Draw(const Rect& area, GuiAlign align, Color color) const {
    ImDrawList& list = *ImGui::GetWindowDrawList();
    float top = area.Y + (area.Height - Height()) / 2;
    for (const Line& line : lines) {
        const float left = area.X + (area.Width - line.Width) * ShareOfSlack(align);
        for (const Piece& piece : line.Pieces) {
            const Color tint = piece.Tint ? Lerp(*piece.Tint, Color::White, TintLightening) : color;
            // Lines up the baselines of mixed sizes: a 10-pixel piece in a 20-pixel line starts
            // 8.2 down, and its baseline falls at 8.2 + 8.2 = 16.4, which is 0.82 of 20.
            const ImVec2 at(left + piece.X, top + (line.Height - piece.Font.LineHeight) * Baseline);
            list.AddText(piece.Font.Glyphs, piece.Font.LineHeight, at, ToImGui(tint), piece.Text.data(),
                         std::to_address(piece.Text.end()));
        }
        top += line.Height;
    }
}

std::string TextBlock::Wrapped() const {
    return Base::Join(lines, "\n",
                      [](const Line& line) { return Base::Join(line.Pieces, "", std::mem_fn(&Piece::Text)); });
}

}  // namespace Motor::Im
