/*
 * Draws a list of controls in order, provided the group's condition, if it has one, holds.
 */
#include "console/controls/DesignConsoleControlGroup.h"

#include <algorithm>
#include <utility>

namespace Zarel::Util::DesignConsole {

DesignConsoleControlGroup::DesignConsoleControlGroup(ControlList controls) : Controls(std::move(controls)) {}

DesignConsoleControlGroup::DesignConsoleControlGroup(ShouldBeVisibleChecker shouldBeVisible, ControlList controls)
    : ShouldBeVisible(std::move(shouldBeVisible)), Controls(std::move(controls)) {}

void DesignConsoleControlGroup::OnGUI(DesignConsoleDisplayer& displayer, DesignConsoleScreen& screen) {
    if (ShouldBeVisible && !ShouldBeVisible())
        return;
    DrawEach(Controls, displayer, screen);
}

void DesignConsoleControlGroup::DrawEach(const ControlList& controls, DesignConsoleDisplayer& displayer,
                                         DesignConsoleScreen& screen) {
    // Handlers may change the list while it is drawn, so it is walked by index, which survives a
    // reallocation. With five controls at the start, removing two ends the pass at index 3, and
    // adding two still ends it at 5. Null entries are skipped.
    const std::size_t count = controls.size();
    for (std::size_t index = 0; index < std::min(count, controls.size()); ++index)
        if (const std::shared_ptr<DesignConsoleControl> control = controls[index])
            control->OnGUI(displayer, screen);
}

}  // namespace Zarel::Util::DesignConsole
