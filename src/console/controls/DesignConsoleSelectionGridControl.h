#pragma once

#include "console/controls/DesignConsoleControl.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zarel::Util::DesignConsole {

/// A grid of buttons of which one is selected, `width` to a row.
class DesignConsoleSelectionGridControl : public DesignConsoleControl {
public:
    using GetValue = std::function<int()>;
    using OnChanged = std::function<void(int)>;

    /// A width of -1 puts all options in one row.
    DesignConsoleSelectionGridControl(std::optional<std::string> label, int selected, std::vector<std::string> options,
                                      OnChanged changed, int width);
    DesignConsoleSelectionGridControl(std::optional<std::string> label, GetValue selectedGetter,
                                      std::vector<std::string> options, OnChanged changed, int width);

    void OnGUI(DesignConsoleDisplayer& displayer, DesignConsoleScreen& screen) override;

    /// Returns the index selected now.
    static int DisplayOnce(const std::optional<std::string>& label, int selected,
                           const std::vector<std::string>& options, int width);

private:
    std::optional<std::string> label;
    int selected = 0;
    int width;
    std::vector<std::string> options;
    OnChanged changed;
    GetValue selectedGetter;
};

}  // namespace Zarel::Util::DesignConsole
