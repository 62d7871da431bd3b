#pragma once

#include "engine/gui/GuiStyle.h"

namespace Zarel::Util::DesignConsole {

class DesignConsoleDisplayer;
class DesignConsoleScreen;

/// One line of a console screen, or a group of lines, drawn afresh in every pass of the console window. It reaches the
/// program's values only through callbacks, and sizes itself by the console-wide scale.
class DesignConsoleControl {
public:
    virtual ~DesignConsoleControl() = default;

    virtual void OnGUI(DesignConsoleDisplayer& displayer, DesignConsoleScreen& screen) = 0;

    static float Scale();
    /// Also makes the label style anew.
    static void SetScale(float scale);

    /// Right-aligned in a quarter of the screen's width, for the label in front of a value.
    static const Motor::GuiStyle& LabelStyle();
};

/// The styles of the controls. Each but the label style is made at its first use, with the scale in force then, and
/// kept for the life of the process.
namespace DesignConsoleStyles {

const Motor::GuiStyle& Button();
const Motor::GuiStyle& Toggle();
const Motor::GuiStyle& Grid();
const Motor::GuiStyle& Text();
const Motor::GuiStyle& TextField();
const Motor::GuiStyle& Slider();
const Motor::GuiStyle& SliderValue();

}  // namespace DesignConsoleStyles

}  // namespace Zarel::Util::DesignConsole
