/*
 * Holds the console's scale and the styles its controls draw with, all in one shared object that
 * comes from the service registry. A style is built when it is first asked for and then handed out
 * by reference. The scale should therefore be set before the first drawing, because a later change
 * reaches only the label style.
 */
#include "console/controls/DesignConsoleControl.h"

#include "base/Services.h"
#include "engine/core/Screen.h"

#include <cmath>
#include <optional>

namespace Zarel::Util::DesignConsole {
namespace {

using Motor::GuiStyle;

struct ConsoleStyles {
    static ConsoleStyles& Instance() { return Base::Services::Get<ConsoleStyles>(); }

    float Scale = 1;
    std::optional<GuiStyle> Label;
    std::optional<GuiStyle> Button, Toggle, Grid, Text, TextField, Slider, SliderValue;
};

/// A size of the skin at the console's scale, in whole pixels.
float Scaled(float size) {
    // At a scale of 1.5, a size of 23 gives 34.5 and so 34.
    return std::trunc(size * ConsoleStyles::Instance().Scale);
}

// The width follows the screen and not the scale, and is measured only when the style is made.
GuiStyle MakeLabelStyle() {
    return {.FontSize = Scaled(12),
            .Width = static_cast<float>(Motor::Screen::Width()) * 0.25f,
            .Align = Motor::GuiAlign::Right};
}

// The style lives inside the shared object, so the returned reference stays good, and `make` runs
// only while the slot is empty.
template <class Make>
const GuiStyle& Kept(std::optional<GuiStyle> ConsoleStyles::*style, Make make) {
    std::optional<GuiStyle>& kept = ConsoleStyles::Instance().*style;
    if (!kept)
        kept = make();
    return *kept;
}

}  // namespace

float DesignConsoleControl::Scale() {
    return ConsoleStyles::Instance().Scale;
}

void DesignConsoleControl::SetScale(float scale) {
    ConsoleStyles& styles = ConsoleStyles::Instance();
    // The scale goes in first, because making the label style reads it.
    styles.Scale = scale;
    styles.Label = MakeLabelStyle();
}

const GuiStyle& DesignConsoleControl::LabelStyle() {
    return Kept(&ConsoleStyles::Label, MakeLabelStyle);
}

namespace DesignConsoleStyles {

const GuiStyle& Button() {
    return Kept(&ConsoleStyles::Button, [] { return GuiStyle{.FontSize = Scaled(14), .Margin = Scaled(6)}; });
}

const GuiStyle& Toggle() {
    return Kept(&ConsoleStyles::Toggle, [] { return GuiStyle{.FontSize = Scaled(14), .Margin = Scaled(6)}; });
}

const GuiStyle& Grid() {
    return Kept(&ConsoleStyles::Grid, [] { return GuiStyle{.FontSize = Scaled(14)}; });
}

const GuiStyle& Text() {
    return Kept(&ConsoleStyles::Text, [] { return GuiStyle{.FontSize = Scaled(12)}; });
}

const GuiStyle& TextField() {
    return Kept(&ConsoleStyles::TextField, [] { return GuiStyle{.FontSize = Scaled(12)}; });
}

const GuiStyle& Slider() {
    return Kept(&ConsoleStyles::Slider, [] { return GuiStyle{.Height = Scaled(23)}; });
}

const GuiStyle& SliderValue() {
    return Kept(&ConsoleStyles::SliderValue, [] {
        // A copy of the label style as it is at this moment, narrowed to a sixteenth of the
        // screen: 1600 pixels give a label of 400 and a value of 100.
        GuiStyle style = DesignConsoleControl::LabelStyle();
        style.FontSize = Scaled(10);
        style.Width *= 0.25f;
        return style;
    });
}

}  // namespace DesignConsoleStyles

}  // namespace Zarel::Util::DesignConsole
