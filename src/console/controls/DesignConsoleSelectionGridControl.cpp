/*
 * Draws a grid of options and reports a new choice to the callback. The index shown comes from the
 * getter if there is one, and otherwise from the control's own field, which also takes in each new
 * choice.
 */
#include "console/controls/DesignConsoleSelectionGridControl.h"

#include "engine/gui/Gui.h"

#include <utility>

namespace Zarel::Util::DesignConsole {

// Hands an empty getter to the other constructor, which then leaves the selection alone, so it can
// be set here.
DesignConsoleSelectionGridControl::DesignConsoleSelectionGridControl(std::optional<std::string> label, int selected,
                                                                     std::vector<std::string> options,
                                                                     OnChanged changed, int width)
    : DesignConsoleSelectionGridControl(std::move(label), GetValue(), std::move(options), std::move(changed), width) {
    this->selected = selected;
}

// The width is declared before the options and so initialised before them; it must stay so, as it
// counts the options before they are moved away. Four options and a width of -1 give 4.
DesignConsoleSelectionGridControl::DesignConsoleSelectionGridControl(std::optional<std::string> label,
                                                                     GetValue selectedGetter,
                                                                     std::vector<std::string> options,
                                                                     OnChanged changed, int width)
    : label(std::move(label)), width(width == -1 ? static_cast<int>(options.size()) : width),
      options(std::move(options)), changed(std::move(changed)), selectedGetter(std::move(selectedGetter)) {
    // The member is meant here, since the parameter of that name has been moved from.
    if (this->selectedGetter)
        selected = this->selectedGetter();
}

void DesignConsoleSelectionGridControl::OnGUI(DesignConsoleDisplayer&, DesignConsoleScreen&) {
    // Without a getter it shows its own choice.
    const int shown = selectedGetter ? selectedGetter() : selected;
    const int chosen = DisplayOnce(label, shown, options, width);
    if (chosen == shown)
        return;
    // With a getter, this is not what the next pass shows: the program has to take the choice over
    // in its callback.
    selected = chosen;
    if (changed)
        changed(chosen);
}

int DesignConsoleSelectionGridControl::DisplayOnce(const std::optional<std::string>& label, int selected,
                                                   const std::vector<std::string>& options, int width) {
    Motor::Gui& gui = Motor::Gui::Instance();
    if (label)
        gui.Label(*label, LabelStyle());
    return gui.SelectionGrid(selected, options, width, DesignConsoleStyles::Grid());
}

}  // namespace Zarel::Util::DesignConsole
