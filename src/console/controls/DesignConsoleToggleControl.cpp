/*
 * Draws a checkbox and reports a change to the callback. Each pass reads the value, from the
 * getter if there is one, draws it and gives the result to the setter.
 */
#include "console/controls/DesignConsoleToggleControl.h"

#include "engine/gui/Gui.h"

#include <utility>

namespace Zarel::Util::DesignConsole {

DesignConsoleToggleControl::DesignConsoleToggleControl(std::string label, bool value, OnChanged changed)
    : label(std::move(label)), changed(std::move(changed)), currentValue(value) {}

DesignConsoleToggleControl::DesignConsoleToggleControl(std::string label, GetValue getValue, OnChanged changed)
    : label(std::move(label)), changed(std::move(changed)), getValue(std::move(getValue)) {}

bool DesignConsoleToggleControl::CurrentValue() const {
    return getValue ? getValue() : currentValue;
}

void DesignConsoleToggleControl::SetCurrentValue(bool value) {
    // In most passes nothing was clicked, and the same value comes back; this test keeps the
    // callback quiet then.
    if (value == CurrentValue())
        return;
    // Stored before the callback runs, so a callback that reads a control without a getter sees
    // the new value.
    currentValue = value;
    if (changed)
        changed(value);
}

void DesignConsoleToggleControl::OnGUI(DesignConsoleDisplayer&, DesignConsoleScreen&) {
    SetCurrentValue(DisplayOnce(label, CurrentValue()));
}

bool DesignConsoleToggleControl::DisplayOnce(std::string_view label, bool value) {
    return Motor::Gui::Instance().Toggle(label, value, DesignConsoleStyles::Toggle());
}

}  // namespace Zarel::Util::DesignConsole
