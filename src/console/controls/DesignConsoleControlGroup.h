#pragma once

#include "console/controls/DesignConsoleControl.h"

#include <functional>
#include <memory>
#include <vector>

namespace Zarel::Util::DesignConsole {

/// Controls that are shown together while a condition holds. The condition is asked in every pass.
class DesignConsoleControlGroup : public DesignConsoleControl {
public:
    using ShouldBeVisibleChecker = std::function<bool()>;
    using ControlList = std::vector<std::shared_ptr<DesignConsoleControl>>;

    DesignConsoleControlGroup() = default;
    explicit DesignConsoleControlGroup(ControlList controls);
    DesignConsoleControlGroup(ShouldBeVisibleChecker shouldBeVisible, ControlList controls);

    ShouldBeVisibleChecker ShouldBeVisible;  ///< None: always shown.
    ControlList Controls;

    void OnGUI(DesignConsoleDisplayer& displayer, DesignConsoleScreen& screen) override;

    /// Draws the controls that are in the list when it begins. A control that a handler removes meanwhile is kept alive
    /// until it has drawn, and the pass ends at the list's new end.
    static void DrawEach(const ControlList& controls, DesignConsoleDisplayer& displayer, DesignConsoleScreen& screen);
};

}  // namespace Zarel::Util::DesignConsole
