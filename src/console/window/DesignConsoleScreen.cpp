/*
 * Builds the controls of a console screen and draws them. Each builder moves its arguments into a
 * new control and passes it to AddControl, which appends it to the list that OnGUI draws. Many
 * overloads differ only in whether a text or value is fixed or comes from a function. Sliders with
 * a fixed value meet in AddOtherSlider, which settles the formatter, and number fields meet in
 * AddNumericTextField, which checks the range before a setter runs.
 */
#include "console/window/DesignConsoleScreen.h"

#include <utility>

namespace Zarel::Util::DesignConsole {

namespace {

using Slider = DesignConsoleSliderControl;

// Turns an optional result into the bool and out-parameter form of NumberTryParser. On failure
// value keeps what it held, so the result must be checked first.
template <class T>
bool StandardParser(std::string_view text, T& value) {
    const std::optional<T> parsed = Base::TryParse<T>(text);
    if (parsed)
        value = *parsed;
    return parsed.has_value();
}

}  // namespace

DesignConsoleScreen::DesignConsoleScreen() : WindowTitle("Design Console") {}

DesignConsoleScreen::DesignConsoleScreen(std::string windowTitle) : WindowTitle(std::move(windowTitle)) {}

// An override that still wants the listed controls has to call this version, as the window itself
// calls only OnGUI.
void DesignConsoleScreen::OnGUI(DesignConsoleDisplayer& displayer) {
    DesignConsoleControlGroup::DrawEach(controls, displayer, *this);
}

std::shared_ptr<DesignConsoleButtonControl>
DesignConsoleScreen::AddButton(std::string title, DesignConsoleButtonControl::ClickWithParameters click,
                               Base::Variant context) {
    return AddControl(
        std::make_shared<DesignConsoleButtonControl>(std::move(title), std::move(click), std::move(context)));
}

std::shared_ptr<DesignConsoleButtonControl>
DesignConsoleScreen::AddButton(std::string title, DesignConsoleButtonControl::ClickWithNoParameters click) {
    return AddControl(std::make_shared<DesignConsoleButtonControl>(std::move(title), std::move(click)));
}

// The title function goes into the control, which outlives this call, so whatever it captures by
// reference must last as long as the control.
std::shared_ptr<DesignConsoleButtonControl>
DesignConsoleScreen::AddButton(DesignConsoleButtonControl::TitleGetter titleGetter,
                               DesignConsoleButtonControl::ClickWithParameters click, Base::Variant context) {
    return AddControl(
        std::make_shared<DesignConsoleButtonControl>(std::move(titleGetter), std::move(click), std::move(context)));
}

std::shared_ptr<DesignConsoleTextControl> DesignConsoleScreen::AddText(std::string text, bool selectable) {
    return AddControl(std::make_shared<DesignConsoleTextControl>(std::move(text), selectable));
}

std::shared_ptr<DesignConsoleTextControl>
DesignConsoleScreen::AddText(DesignConsoleTextControl::TextFunction textGetter, bool selectable) {
    return AddControl(std::make_shared<DesignConsoleTextControl>(std::move(textGetter), selectable));
}

std::shared_ptr<DesignConsoleTextControl> DesignConsoleScreen::AddText(std::string label, std::string text,
                                                                       bool selectable) {
    return AddControl(std::make_shared<DesignConsoleTextControl>(std::move(label), std::move(text), selectable));
}

std::shared_ptr<DesignConsoleTextControl>
DesignConsoleScreen::AddText(std::string label, DesignConsoleTextControl::TextFunction textGetter, bool selectable) {
    return AddControl(std::make_shared<DesignConsoleTextControl>(std::move(label), std::move(textGetter), selectable));
}

// An empty label is passed on as it is, so a field can be made without one.
std::shared_ptr<DesignConsoleTextFieldControl>
DesignConsoleScreen::AddTextField(std::optional<std::string> label, std::string text,
                                  DesignConsoleTextFieldControl::TextCallback changed) {
    return AddControl(
        std::make_shared<DesignConsoleTextFieldControl>(std::move(label), std::move(text), std::move(changed)));
}

std::shared_ptr<DesignConsoleTextFieldControl>
DesignConsoleScreen::AddTextField(std::optional<std::string> label,
                                  DesignConsoleTextFieldControl::TextFunction textGetter,
                                  DesignConsoleTextFieldControl::TextCallback changed) {
    return AddControl(
        std::make_shared<DesignConsoleTextFieldControl>(std::move(label), std::move(textGetter), std::move(changed)));
}

// The value is taken as a copy, so later changes to the caller's variable do not reach the toggle;
// the overload with a getter serves a value that changes elsewhere.
std::shared_ptr<DesignConsoleToggleControl>
DesignConsoleScreen::AddToggle(std::string label, bool value, DesignConsoleToggleControl::OnChanged changed) {
    return AddControl(std::make_shared<DesignConsoleToggleControl>(std::move(label), value, std::move(changed)));
}

std::shared_ptr<DesignConsoleToggleControl>
DesignConsoleScreen::AddToggle(std::string label, DesignConsoleToggleControl::GetValue getter,
                               DesignConsoleToggleControl::OnChanged changed) {
    return AddControl(
        std::make_shared<DesignConsoleToggleControl>(std::move(label), std::move(getter), std::move(changed)));
}

std::shared_ptr<Slider> DesignConsoleScreen::AddSlider(std::string label, float min, float max, float value,
                                                       Slider::OnChanged changed) {
    return AddOtherSlider(std::move(label), min, max, value, std::move(changed), Slider::FloatDisplayer);
}

// This overload goes straight to the control, because AddOtherSlider takes a fixed value; no
// formatter is passed here.
std::shared_ptr<Slider> DesignConsoleScreen::AddSlider(std::string label, float min, float max, Slider::GetValue getter,
                                                       Slider::OnChanged changed) {
    return AddControl(std::make_shared<Slider>(std::move(label), min, max, std::move(getter), std::move(changed)));
}

// Makes a getter and a setter out of one function that lends the float by reference. No reference
// is kept between calls, so the float may move as long as the function still finds it.
std::shared_ptr<Slider> DesignConsoleScreen::AddSlider(std::string label, float min, float max,
                                                       Slider::FloatReferenceGetter reference) {
    // Both lambdas copy the function, because they live on in the control after this method
    // returns.
    auto getter = [reference] {
        // Stays 0 if the function returns without calling back.
        float copy = 0;
        reference([&copy](float& value) { copy = value; });
        return copy;
    };
    auto changed = [reference](float given) { reference([given](float& value) { value = given; }); };
    return AddSlider(std::move(label), min, max, std::move(getter), std::move(changed));
}

// The slider works in floats, which hold every whole number only up to 16777216; a bound of
// 16777217 would become 16777216. The callback has the same type as that of a float slider.
std::shared_ptr<Slider> DesignConsoleScreen::AddIntSlider(std::string label, int min, int max, int value,
                                                          Slider::OnChanged changed) {
    return AddOtherSlider(std::move(label), static_cast<float>(min), static_cast<float>(max), static_cast<float>(value),
                          std::move(changed), Slider::IntDisplayer);
}

std::shared_ptr<Slider> DesignConsoleScreen::AddOtherSlider(std::string label, float min, float max, float value,
                                                            Slider::OnChanged changed, Slider::Formatter formatter) {
    // Calling an empty std::function throws std::bad_function_call, so a missing formatter is
    // replaced before the control is made.
    return AddControl(std::make_shared<Slider>(std::move(label), min, max, value, std::move(changed),
                                               formatter ? std::move(formatter) : Slider::FloatDisplayer));
}

std::shared_ptr<Slider> DesignConsoleScreen::AddDynamicRangeSlider(std::string label, float value,
                                                                   Slider::OnChanged changed) {
    // A value of 3 gives a range from 0 to 30. It is worked out once, so moving the slider to 30
    // does not widen it. For 0 the range would have no width, hence the fixed upper end.
    const float max = value * 10;
    return AddSlider(std::move(label), 0, max == 0 ? 0.1f : max, value, std::move(changed));
}

// The bounds come before the callbacks here, but after them in AddIntTextField and
// AddULongTextField.
std::shared_ptr<DesignConsoleTextFieldControl> DesignConsoleScreen::AddFloatTextField(std::string label, float min,
                                                                                      float max,
                                                                                      Slider::GetValue getter,
                                                                                      Slider::OnChanged changed) {
    // The type is spelled out because it cannot be deduced from a plain function passed where a
    // std::function is expected.
    return AddNumericTextField<float>(std::move(label), std::move(getter), std::move(changed), min, max,
                                      StandardParser<float>);
}

std::shared_ptr<DesignConsoleTextFieldControl> DesignConsoleScreen::AddIntTextField(std::string label,
                                                                                    std::function<int()> getter,
                                                                                    std::function<void(int)> setter,
                                                                                    int min, int max) {
    return AddNumericTextField<int>(std::move(label), std::move(getter), std::move(setter), min, max,
                                    StandardParser<int>);
}

// Reading straight into 64 bits keeps every digit of a number such as 9007199254740993, which a
// float or a double would round.
std::shared_ptr<DesignConsoleTextFieldControl>
DesignConsoleScreen::AddULongTextField(std::string label, std::function<std::uint64_t()> getter,
                                       std::function<void(std::uint64_t)> setter, std::uint64_t min,
                                       std::uint64_t max) {
    return AddNumericTextField<std::uint64_t>(std::move(label), std::move(getter), std::move(setter), min, max,
                                              StandardParser<std::uint64_t>);
}

// The selection and the index given to the callback are positions in the options, counted from 0,
// so reordering the options changes what an index means.
std::shared_ptr<DesignConsoleSelectionGridControl>
DesignConsoleScreen::AddSelectionGrid(std::optional<std::string> label, int selected, std::vector<std::string> options,
                                      DesignConsoleSelectionGridControl::OnChanged changed, int width) {
    return AddControl(std::make_shared<DesignConsoleSelectionGridControl>(
        std::move(label), selected, std::move(options), std::move(changed), width));
}

// The group is a single entry in this screen's list. A control made by one of this screen's
// builders is already in that list, so putting it into a group as well would list it twice.
std::shared_ptr<DesignConsoleControlGroup>
DesignConsoleScreen::AddGroup(DesignConsoleControlGroup::ShouldBeVisibleChecker shouldBeVisible, ControlList controls) {
    return AddControl(std::make_shared<DesignConsoleControlGroup>(std::move(shouldBeVisible), std::move(controls)));
}

// A control that a caller still holds lives on, but this screen no longer draws it. A screen that
// builds its controls in OnPush and can be pushed again needs this first, or the old ones stay
// ahead of the new.
void DesignConsoleScreen::RemoveAllControls() {
    controls.clear();
}

}  // namespace Zarel::Util::DesignConsole
