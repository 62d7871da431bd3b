/*
 * Draws a labelled slider and passes its movements on to the program. Each pass reads the current
 * value, lets the slider change it and hands the result to the setter, which drops it if nothing
 * changed. The static functions do the drawing alone, for callers that keep the value themselves.
 */
#include "console/controls/DesignConsoleSliderControl.h"

#include "base/Arithmetic.h"
#include "base/text/Numbers.h"
#include "engine/gui/Gui.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace Zarel::Util::DesignConsole {

DesignConsoleSliderControl::DesignConsoleSliderControl(std::string label, float min, float max, float value,
                                                       OnChanged changed, Formatter formatter)
    : label(std::move(label)), min(min), max(max), currentValue(value), formatter(std::move(formatter)) {
    this->changed = std::move(changed);
}

DesignConsoleSliderControl::DesignConsoleSliderControl(std::string label, float min, float max, GetValue getValue,
                                                       OnChanged changed, Formatter formatter)
    : label(std::move(label)), min(min), max(max), changed(std::move(changed)), getValue(std::move(getValue)),
      formatter(std::move(formatter)) {}

float DesignConsoleSliderControl::CurrentValue() const {
    return getValue ? getValue() : currentValue;
}

void DesignConsoleSliderControl::SetCurrentValue(float value) {
    if (value == CurrentValue())
        return;
    currentValue = value;
    if (!changed)
        return;
    // The callback must run before the getter is asked: if 12 is set and the program allows only
    // 10, the getter then answers 10. Without a callback the getter is not asked again here.
    changed(value);
    if (getValue)
        currentValue = getValue();
}

void DesignConsoleSliderControl::OnGUI(DesignConsoleDisplayer&, DesignConsoleScreen&) {
    // An empty formatter would throw when called, so the default takes its place.
    SetCurrentValue(DisplayOnce(label, min, max, CurrentValue(), formatter ? formatter : FloatDisplayer));
}

float DesignConsoleSliderControl::DisplayOnce(std::string_view label, float min, float max, float value,
                                              const Formatter& formatter) {
    Motor::Gui& gui = Motor::Gui::Instance();
    gui.Row([&] {
        gui.Label(label, LabelStyle());
        // The slider is drawn even with an infinite bound, but its answer is then dropped, and the
        // text shows the value that was passed in.
        const float slid = gui.Slider(value, min, max, DesignConsoleStyles::Slider());
        if (std::isfinite(min) && std::isfinite(max))
            value = slid;
        gui.Label(formatter(value), DesignConsoleStyles::SliderValue());
    });
    return value;
}

bool DesignConsoleSliderControl::DisplayOnceInPlace(std::string_view label, float min, float max, float& value,
                                                    const Formatter& formatter) {
    const float slid = DisplayOnce(label, min, max, value, formatter);
    // The exchange stores the new value and yields the old one for the comparison.
    return std::exchange(value, slid) != slid;
}

std::string DesignConsoleSliderControl::FloatDisplayer(float value) {
    return Base::FormatNumber(value, "G3");
}

// Gives 2 for 2.9 and -2 for -2.9.
std::string DesignConsoleSliderControl::IntDisplayer(float value) {
    return Base::FormatNumber(Base::TruncateSaturating<std::int32_t>(value));
}

}  // namespace Zarel::Util::DesignConsole
