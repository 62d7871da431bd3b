#pragma once

#include "console/controls/DesignConsoleControl.h"

#include <functional>
#include <string>
#include <string_view>

namespace Zarel::Util::DesignConsole {

/// A line of text, with a label in front of it if it has one. Text that can be selected is shown as it stands; other
/// text may carry <b>, <i>, <size> and <color> tags, and whatever is not a whole tag is shown as written.
class DesignConsoleTextControl : public DesignConsoleControl {
public:
    using TextFunction = std::function<std::string()>;

    DesignConsoleTextControl(std::string text, bool selectable);
    /// A label and a text need the third argument: without it the text would be taken for `selectable`.
    DesignConsoleTextControl(std::string label, const char* text) = delete;
    DesignConsoleTextControl(std::string label, std::string text, bool selectable);
    DesignConsoleTextControl(TextFunction textGetter, bool selectable);
    DesignConsoleTextControl(std::string label, TextFunction textGetter, bool selectable);

    std::string Label;
    std::string Text;
    TextFunction TextGetter;  ///< Asked in every pass; while it is set, `Text` is not shown.
    bool Selectable = false;

    void OnGUI(DesignConsoleDisplayer& displayer, DesignConsoleScreen& screen) override;

    static void DisplayOnce(std::string_view text, bool selectable);
    /// In one row.
    static void DisplayOnce(std::string_view label, std::string_view text, bool selectable);
};

}  // namespace Zarel::Util::DesignConsole
