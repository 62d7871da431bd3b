/*
 * Draws a button and runs its click handler within the same pass that reports the click. The title
 * is settled anew in each pass, and screens that keep no control object can call the static
 * drawing function and act on its result themselves.
 */
#include "console/controls/DesignConsoleButtonControl.h"

#include "console/window/DesignConsoleDisplayer.h"
#include "engine/gui/Gui.h"

#include <utility>

namespace Zarel::Util::DesignConsole {

DesignConsoleButtonControl::DesignConsoleButtonControl(std::string title, ClickWithParameters click,
                                                       Base::Variant context)
    : context(std::move(context)), clickParameters(std::move(click)), title(std::move(title)) {}

DesignConsoleButtonControl::DesignConsoleButtonControl(std::string title, ClickWithNoParameters click)
    : clickNone(std::move(click)), title(std::move(title)) {}

DesignConsoleButtonControl::DesignConsoleButtonControl(TitleGetter titleGetter, ClickWithParameters click,
                                                       Base::Variant context)
    : context(std::move(context)), clickParameters(std::move(click)), titleGetter(std::move(titleGetter)) {}

std::string DesignConsoleButtonControl::Title() const {
    return titleGetter ? titleGetter() : title;
}

// The getter has to go, since Title() prefers it and the new text would otherwise stay hidden.
void DesignConsoleButtonControl::SetTitle(std::string value) {
    title = std::move(value);
    titleGetter = nullptr;
}

void DesignConsoleButtonControl::OnGUI(DesignConsoleDisplayer& displayer, DesignConsoleScreen& screen) {
    if (!DisplayOnce(Title()))
        return;
    // Each constructor sets one of the two handlers and leaves the other empty; calling an empty
    // std::function would throw, hence both tests.
    if (clickNone)
        clickNone();
    if (clickParameters)
        clickParameters({.Displayer = displayer, .Screen = &screen, .Context = context});
}

bool DesignConsoleButtonControl::DisplayOnce(std::string_view title) {
    return Motor::Gui::Instance().Button(title, GetButtonStyle());
}

const Motor::GuiStyle& DesignConsoleButtonControl::GetButtonStyle() {
    return DesignConsoleStyles::Button();
}

}  // namespace Zarel::Util::DesignConsole
