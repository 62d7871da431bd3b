/*
 * Declares a console control for one yes/no value, built either from a starting value or from a
 * function that supplies it, plus a callback that takes a bool. Reading and setting the value are
 * virtual, so a derived control can replace both.
 */
#pragma once

#include "console/controls/DesignConsoleControl.h"

#include <functional>
#include <string>
#include <string_view>

namespace Zarel::Util::DesignConsole {

class DesignConsoleToggleControl : public DesignConsoleControl {
public:
    using GetValue = std::function<bool()>;
    using OnChanged = std::function<void(bool)>;

    /// Holds its own value; making it tells nobody.
    DesignConsoleToggleControl(std::string label, bool value, OnChanged changed);
    DesignConsoleToggleControl(std::string label, GetValue getValue, OnChanged changed);

    void OnGUI(DesignConsoleDisplayer& displayer, DesignConsoleScreen& screen) override;
    virtual bool CurrentValue() const;
    virtual void SetCurrentValue(bool value);

    static bool DisplayOnce(std::string_view label, bool value);

private:
    std::string label;
    OnChanged changed;
    GetValue getValue;
    bool currentValue = false;
};

}  // namespace Zarel::Util::DesignConsole
