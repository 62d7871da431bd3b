#include "console/controls/DesignConsoleTextFieldControl.h"

#include "engine/gui/Gui.h"

#include <utility>

namespace Zarel::Util::DesignConsole {

DesignConsoleTextFieldControl::DesignConsoleTextFieldControl(std::optional<std::string> label, std::string text,
                                                             TextCallback changed)
    : Label(std::move(label)), Changed(std::move(changed)), currentText(std::move(text)) {}

DesignConsoleTextFieldControl::DesignConsoleTextFieldControl(std::optional<std::string> label, TextFunction getValue,
                                                             TextCallback changed)
    : Label(std::move(label)), Changed(std::move(changed)), GetValue(std::move(getValue)) {}

std::string DesignConsoleTextFieldControl::Text() const {
    return GetValue ? GetValue() : currentText;
}

void DesignConsoleTextFieldControl::SetText(std::string text) {
    if (text == Text())
        return;
    currentText = std::move(text);
    if (Changed)
        Changed(currentText);
}

void DesignConsoleTextFieldControl::OnGUI(DesignConsoleDisplayer&, DesignConsoleScreen&) {
    // The GUI holds on to the text of the field that has focus, so handing it the program's text in every pass
    // neither overwrites the typing nor keeps a refused text once the tester has moved on.
    SetText(DisplayOnce(Label, Text()));
}

std::string DesignConsoleTextFieldControl::DisplayOnce(const std::optional<std::string>& label, std::string_view text) {
    Motor::Gui& gui = Motor::Gui::Instance();
    std::string edited;
    gui.Row([&] {
        if (label)
            gui.Label(*label, LabelStyle());
        edited = gui.TextField(text, -1, DesignConsoleStyles::TextField());
    });
    return edited;
}

}  // namespace Zarel::Util::DesignConsole
