#pragma once

#include "engine/core/Rect.h"
#include "engine/gui/GuiStyle.h"
#include "engine/gui/RichText.h"
#include "engine/gui/imgui/Fonts.h"

#include <string>
#include <vector>

namespace Motor::Im {

/// Text broken into lines of at most a given width. It points into the text it was made from.
class TextBlock {
public:
    struct Options {
        Im::Face Face = Im::Face::Regular;
        float FontSize = 0;
        float MaxWidth = 0;
        bool Rich = true;
        float TagScale = 1;  ///< Pixels to a unit of <size>.
        /// A word wider than the line makes the whole text smaller, down to half its size, rather than being broken
        /// inside; for titles, which are short.
        bool KeepWords = false;
    };

    TextBlock(Fonts& fonts, std::string_view text, const Options& options);

    float Width() const;
    float Height() const;

    /// Centred from top to bottom.
    void Draw(const Rect& area, GuiAlign align, Color color) const;
    /// The plain text, with line breaks where it wraps.
    std::string Wrapped() const;

private:
    struct Piece {
        std::string_view Text;
        Im::Font Font;
        std::optional<Color> Tint;
        float X = 0;
    };

    struct Line {
        std::vector<Piece> Pieces;
        float Cursor = 0;
        float Width = 0;  ///< Without the spaces at its end.
        float Height = 0;
    };

    void Set(Fonts& fonts, std::string_view text, const Options& options);
    void AddRun(std::string_view text, Piece look);
    void AddWord(std::string_view word, Piece look);
    void Append(std::string_view text, Piece look);

    float maxWidth;
    float widestWord = 0;
    std::vector<Line> lines;
};

}  // namespace Motor::Im
