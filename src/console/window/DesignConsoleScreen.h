/*
 * Gives the console's pages their base class. A derived screen fills its control list through the
 * builders and overrides the callbacks it needs; the window keeps the screen on its stack, calls
 * those callbacks and has OnGUI draw the list. The builders defined here as templates put a
 * conversion around the caller's functions: number fields turn text into a checked number, and
 * enumeration grids turn a position into an enumerator.
 */
#pragma once

#include "base/Reflection.h"
#include "base/text/Numbers.h"
#include "console/controls/DesignConsoleButtonControl.h"
#include "console/controls/DesignConsoleControlGroup.h"
#include "console/controls/DesignConsoleSelectionGridControl.h"
#include "console/controls/DesignConsoleSliderControl.h"
#include "console/controls/DesignConsoleTextControl.h"
#include "console/controls/DesignConsoleTextFieldControl.h"
#include "console/controls/DesignConsoleToggleControl.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Zarel::Util::DesignConsole {

/// A page of the console: a title and the controls that it draws, in order, in every pass of the window. A screen
/// builds its controls in its constructor or in `OnPush`; the window says when each callback runs.
class DesignConsoleScreen {
public:
    // Returns true and sets its second argument when the text reads as a T. After false the
    // argument is not looked at, so a parser may leave it in any state.
    template <class T>
    using NumberTryParser = std::function<bool(std::string_view, T&)>;
    using ControlList = DesignConsoleControlGroup::ControlList;

    DesignConsoleScreen();
    explicit DesignConsoleScreen(std::string windowTitle);
    virtual ~DesignConsoleScreen() = default;

    // The window reads the title at the start of each pass, so a change made while drawing shows
    // from the next pass on.
    std::string WindowTitle;

    /// Draws the controls that there are when the pass begins; one added meanwhile is drawn from the next pass on.
    virtual void OnGUI(DesignConsoleDisplayer& displayer);
    // Runs once the screen is current, for each push, and not again when a closed console is
    // reopened. It may push another screen itself.
    virtual void OnPush() {}
    // Runs before the screen is taken off. The root screen gets it too but stays current, so an
    // OnShow can still follow without a new OnPush.
    virtual void OnPop() {}
    // Runs when another screen is pushed on top, just before that one becomes current.
    virtual void OnDisappear() {}
    // Runs when the screen above has been popped and this one is current again; reopening the
    // console calls OnShow instead.
    virtual void OnAppear() {}
    // Runs from CloseConsole, before the window is destroyed. The Dismiss button of a root screen
    // does not lead here, so a root screen cannot count on it for its last work.
    virtual void OnHide() {}
    // Runs each time ShowDesignConsole opens a window on this screen, after OnPush if the screen
    // has just been pushed.
    virtual void OnShow() {}

    // This is the live list, not a copy: controls added or removed later show through the same
    // reference.
    const ControlList& Controls() const { return controls; }

    // Each builder appends one control and returns it.
    template <std::derived_from<DesignConsoleControl> T>
    std::shared_ptr<T> AddControl(std::shared_ptr<T> control) {
        // The list and the caller share the control. The caller gets it back with its concrete
        // type, so it can keep the pointer and work on the control later.
        controls.push_back(control);
        return control;
    }
    std::shared_ptr<DesignConsoleButtonControl>
    AddButton(std::string title, DesignConsoleButtonControl::ClickWithParameters click, Base::Variant context = {});
    std::shared_ptr<DesignConsoleButtonControl> AddButton(std::string title,
                                                          DesignConsoleButtonControl::ClickWithNoParameters click);
    std::shared_ptr<DesignConsoleButtonControl> AddButton(DesignConsoleButtonControl::TitleGetter titleGetter,
                                                          DesignConsoleButtonControl::ClickWithParameters click,
                                                          Base::Variant context = {});
    std::shared_ptr<DesignConsoleTextControl> AddText(std::string text, bool selectable = false);
    /// A label and a text need the third argument: without it the text would be taken for `selectable`.
    std::shared_ptr<DesignConsoleTextControl> AddText(std::string label, const char* text) = delete;
    std::shared_ptr<DesignConsoleTextControl> AddText(DesignConsoleTextControl::TextFunction textGetter,
                                                      bool selectable = false);
    std::shared_ptr<DesignConsoleTextControl> AddText(std::string label, std::string text, bool selectable);
    std::shared_ptr<DesignConsoleTextControl>
    AddText(std::string label, DesignConsoleTextControl::TextFunction textGetter, bool selectable);
    std::shared_ptr<DesignConsoleTextFieldControl> AddTextField(std::optional<std::string> label, std::string text,
                                                                DesignConsoleTextFieldControl::TextCallback changed);
    std::shared_ptr<DesignConsoleTextFieldControl> AddTextField(std::optional<std::string> label,
                                                                DesignConsoleTextFieldControl::TextFunction textGetter,
                                                                DesignConsoleTextFieldControl::TextCallback changed);
    std::shared_ptr<DesignConsoleToggleControl> AddToggle(std::string label, bool value,
                                                          DesignConsoleToggleControl::OnChanged changed);
    std::shared_ptr<DesignConsoleToggleControl> AddToggle(std::string label,
                                                          DesignConsoleToggleControl::GetValue getter,
                                                          DesignConsoleToggleControl::OnChanged changed);
    std::shared_ptr<DesignConsoleSliderControl> AddSlider(std::string label, float min, float max, float value,
                                                          DesignConsoleSliderControl::OnChanged changed);
    std::shared_ptr<DesignConsoleSliderControl> AddSlider(std::string label, float min, float max,
                                                          DesignConsoleSliderControl::GetValue getter,
                                                          DesignConsoleSliderControl::OnChanged changed);
    // The function must call the callback it is given with the float itself, and do so before it
    // returns, because the slider's value is read right afterwards.
    std::shared_ptr<DesignConsoleSliderControl> AddSlider(std::string label, float min, float max,
                                                          DesignConsoleSliderControl::FloatReferenceGetter reference);
    std::shared_ptr<DesignConsoleSliderControl> AddIntSlider(std::string label, int min, int max, int value,
                                                             DesignConsoleSliderControl::OnChanged changed);
    /// Without a formatter it shows three significant digits.
    std::shared_ptr<DesignConsoleSliderControl> AddOtherSlider(std::string label, float min, float max, float value,
                                                               DesignConsoleSliderControl::OnChanged changed,
                                                               DesignConsoleSliderControl::Formatter formatter);
    /// From 0 to ten times the value (to 0.1 for a value of 0).
    std::shared_ptr<DesignConsoleSliderControl> AddDynamicRangeSlider(std::string label, float value,
                                                                      DesignConsoleSliderControl::OnChanged changed);
    /// Text that does not read as a number from min to max is not passed on.
    std::shared_ptr<DesignConsoleTextFieldControl> AddFloatTextField(std::string label, float min, float max,
                                                                     DesignConsoleSliderControl::GetValue getter,
                                                                     DesignConsoleSliderControl::OnChanged changed);
    std::shared_ptr<DesignConsoleTextFieldControl> AddIntTextField(std::string label, std::function<int()> getter,
                                                                   std::function<void(int)> setter, int min, int max);
    std::shared_ptr<DesignConsoleTextFieldControl> AddULongTextField(std::string label,
                                                                     std::function<std::uint64_t()> getter,
                                                                     std::function<void(std::uint64_t)> setter,
                                                                     std::uint64_t min, std::uint64_t max);
    // Puts text conversion around a numeric getter and setter. The parser is a parameter, so a
    // caller can accept another notation. The lambdas copy all they need, because the control
    // keeps them after this call.
    template <class T>
    std::shared_ptr<DesignConsoleTextFieldControl> AddNumericTextField(std::string label, std::function<T()> getter,
                                                                       std::function<void(T)> setter, T min, T max,
                                                                       NumberTryParser<T> parser) {
        return AddTextField(
            std::move(label), [getter] { return Base::FormatNumber(getter()); },
            [setter, min, max, parser](const std::string& text) {
                // With bounds 1 and 10, "10" reaches the setter, "11" parses but is dropped, and
                // "ten" does not parse. The parser has to come first, since value means nothing
                // until it returns true. A NaN fails both comparisons and is dropped too.
                T value{};
                if (parser(text, value) && value >= min && value <= max)
                    setter(value);
            });
    }
    std::shared_ptr<DesignConsoleSelectionGridControl>
    AddSelectionGrid(std::optional<std::string> label, int selected, std::vector<std::string> options,
                     DesignConsoleSelectionGridControl::OnChanged changed, int width = -1);

    /// For an enumeration whose values run from 0; the options are its names, by value.
    template <class T>
        requires std::is_enum_v<T>
    std::shared_ptr<DesignConsoleSelectionGridControl>
    AddEnumSelectionGrid(std::optional<std::string> label, T selected, std::function<void(T)> setter, int width = -1) {
        // Position and value are the same number here: an enumerator of value 1 is selected as
        // option 1, and choosing option 2 casts back to value 2.
        return AddSelectionGrid(
            std::move(label), static_cast<int>(selected), EnumNames<T>(),
            [setter](int index) { setter(static_cast<T>(index)); }, width);
    }
    /// The same with "[Unset]" before the names.
    template <class T>
        requires std::is_enum_v<T>
    std::shared_ptr<DesignConsoleSelectionGridControl>
    AddEnumSelectionGrid(std::optional<std::string> label, std::optional<T> selected, std::function<void(T)> setter,
                         std::function<void()> unset, int width = -1) {
        // The extra entry moves each name down by one. An enumerator of value 1 is selected as 2,
        // and choosing 2 gives back value 1. No value selects 0, and choosing 0 calls unset
        // instead of setter.
        std::vector<std::string> options = EnumNames<T>();
        options.insert(options.begin(), "[Unset]");
        return AddSelectionGrid(
            std::move(label), selected ? static_cast<int>(*selected) + 1 : 0, std::move(options),
            [setter, unset](int index) {
                if (index == 0)
                    unset();
                else
                    setter(static_cast<T>(index - 1));
            },
            width);
    }
    std::shared_ptr<DesignConsoleControlGroup>
    AddGroup(DesignConsoleControlGroup::ShouldBeVisibleChecker shouldBeVisible, ControlList controls);
    void RemoveAllControls();

private:
    template <class T>
    static std::vector<std::string> EnumNames() {
        auto enumerators = Base::TypeOf<T>().Enumerators;
        // The grids take a name's position for its value, so the order must follow the numbers: C
        // = 2, A = 0, B = 1 gives A, B, C. The numbers must also have no gaps or repeats; with 0,
        // 1 and 3 the third name would stand at position 2, not 3.
        std::ranges::stable_sort(enumerators, {}, &Base::Type::Enumerator::Number);
        std::vector<std::string> names;
        for (const auto& enumerator : enumerators)
            names.push_back(enumerator.Name);
        return names;
    }

    // The order of adding is the order of drawing.
    ControlList controls;
};

}  // namespace Zarel::Util::DesignConsole
