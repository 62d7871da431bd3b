#pragma once

#include "console/controls/DesignConsoleControl.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Zarel::Util::DesignConsole {

/// A one-line field. While the tester types in it, the field keeps what is typed even where the program refuses it
/// (half a number such as "-" or "2."); once it loses focus it shows the program's text again.
class DesignConsoleTextFieldControl : public DesignConsoleControl {
public:
    using TextCallback = std::function<void(const std::string&)>;
    using TextFunction = std::function<std::string()>;

    DesignConsoleTextFieldControl(std::optional<std::string> label, std::string text, TextCallback changed);
    DesignConsoleTextFieldControl(std::optional<std::string> label, TextFunction getValue, TextCallback changed);

    std::optional<std::string> Label;
    TextCallback Changed;
    TextFunction GetValue;  ///< Asked in every pass, while it is set.

    std::string Text() const;
    /// Tells `Changed` when the text differs.
    void SetText(std::string text);

    void OnGUI(DesignConsoleDisplayer& displayer, DesignConsoleScreen& screen) override;

    /// Returns the text as edited.
    static std::string DisplayOnce(const std::optional<std::string>& label, std::string_view text);

private:
    std::string currentText;
};

}  // namespace Zarel::Util::DesignConsole
