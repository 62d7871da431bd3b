#pragma once

#include "console/controls/DesignConsoleControl.h"

#include <functional>
#include <string>
#include <string_view>

namespace Zarel::Util::DesignConsole {

/// A label, a slider and the value as text, in one row.
class DesignConsoleSliderControl : public DesignConsoleControl {
public:
    using GetValue = std::function<float()>;
    using OnChanged = std::function<void(float)>;
    using FloatReferenceCallback = std::function<void(float&)>;
    using FloatReferenceGetter = std::function<void(const FloatReferenceCallback&)>;
    using Formatter = std::function<std::string(float)>;

    /// Making it tells nobody.
    DesignConsoleSliderControl(std::string label, float min, float max, float value, OnChanged changed,
                               Formatter formatter = FloatDisplayer);
    DesignConsoleSliderControl(std::string label, float min, float max, GetValue getValue, OnChanged changed,
                               Formatter formatter = FloatDisplayer);

    void OnGUI(DesignConsoleDisplayer& displayer, DesignConsoleScreen& screen) override;
    virtual float CurrentValue() const;
    /// After telling the change, takes the value back from the getter: the program may have bounded it.
    virtual void SetCurrentValue(float value);

    /// Returns the slider's value. Bounds that are not finite leave the value as it is.
    static float DisplayOnce(std::string_view label, float min, float max, float value,
                             const Formatter& formatter = FloatDisplayer);
    /// Stores the slider's value in `value`, and returns whether it changed.
    static bool DisplayOnceInPlace(std::string_view label, float min, float max, float& value,
                                   const Formatter& formatter = FloatDisplayer);

    /// Three significant digits.
    static std::string FloatDisplayer(float value);
    /// The whole number toward zero.
    static std::string IntDisplayer(float value);

private:
    std::string label;
    float min;
    float max;
    OnChanged changed;
    GetValue getValue;
    float currentValue = 0;
    Formatter formatter;
};

}  // namespace Zarel::Util::DesignConsole
