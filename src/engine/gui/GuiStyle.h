#pragma once

namespace Motor {

enum class GuiAlign { Left, Center, Right };

/// How much a widget stands out. The skin chooses the colours.
enum class GuiTone { Normal, Accent, Muted };

/// Where a widget differs from the skin. Sizes are in screen pixels, and 0 leaves the choice to the skin and the
/// layout.
struct GuiStyle {
    float FontSize = 0;
    float Width = 0;  ///< Widgets without one fill their column, or share what is left of their row.
    float Height = 0;
    float Margin = 0;  ///< On all four sides; it merges with the usual gap between widgets.
    float PaddingTop = 0;
    GuiAlign Align = GuiAlign::Left;  ///< Of a label's text.
    GuiTone Tone = GuiTone::Normal;   ///< An accented button is the default one, or the one selected.
    bool RichText = true;             ///< Turn it off for a label whose text comes from outside.

    GuiStyle WithWidth(float width) const {
        GuiStyle style = *this;
        style.Width = width;
        return style;
    }

    bool operator==(const GuiStyle&) const = default;
};

}  // namespace Motor
