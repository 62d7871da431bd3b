/*
 * Draws a line of text, either fixed or fetched from a getter in each pass. An empty label selects
 * the plain form; otherwise label and text share a row, and the text goes through the same plain
 * form inside it.
 */
#include "console/controls/DesignConsoleTextControl.h"

#include "engine/gui/Gui.h"

#include <utility>

namespace Zarel::Util::DesignConsole {

DesignConsoleTextControl::DesignConsoleTextControl(std::string text, bool selectable)
    : Text(std::move(text)), Selectable(selectable) {}

DesignConsoleTextControl::DesignConsoleTextControl(std::string label, std::string text, bool selectable)
    : Label(std::move(label)), Text(std::move(text)), Selectable(selectable) {}

DesignConsoleTextControl::DesignConsoleTextControl(TextFunction textGetter, bool selectable)
    : TextGetter(std::move(textGetter)), Selectable(selectable) {}

DesignConsoleTextControl::DesignConsoleTextControl(std::string label, TextFunction textGetter, bool selectable)
    : Label(std::move(label)), TextGetter(std::move(textGetter)), Selectable(selectable) {}

void DesignConsoleTextControl::OnGUI(DesignConsoleDisplayer&, DesignConsoleScreen&) {
    // The text is kept in a local string because the drawing functions take only a view of it. The
    // getter is asked once per pass.
    const std::string text = TextGetter ? TextGetter() : Text;
    if (Label.empty())
        DisplayOnce(text, Selectable);
    else
        DisplayOnce(Label, text, Selectable);
}

void DesignConsoleTextControl::DisplayOnce(std::string_view text, bool selectable) {
    Motor::Gui& gui = Motor::Gui::Instance();
    // Both branches use the same style; they differ in whether the tester can select the text.
    if (selectable)
        gui.SelectableText(text, DesignConsoleStyles::Text());
    else
        gui.Label(text, DesignConsoleStyles::Text());
}

void DesignConsoleTextControl::DisplayOnce(std::string_view label, std::string_view text, bool selectable) {
    Motor::Gui& gui = Motor::Gui::Instance();
    gui.Row([&] {
        gui.Label(label, LabelStyle());
        DisplayOnce(text, selectable);
    });
}

}  // namespace Zarel::Util::DesignConsole
