/*
 * Remembers where a touch ended, and turns the click that follows into a choice of notch on the
 * slider beside it.
 */
#include "game/menus/views/SliderTrack.h"

#include "base/Reflection.h"
#include "ui/controls/ValueSlider.h"
#include "ui/touch/BrisvaleTouch.h"

#include <algorithm>

void SliderTrack::Describe(Base::TypeBuilder<SliderTrack>& type) {
    type.Extends<Button>().Constructible(Base::Audience::Templates);
}

bool SliderTrack::TouchEnded(const Zarel::Ui::BrisvaleTouch& touch) {
    // Stored before the base class handles the touch, since Click reads it.
    clickedX = touch.GetPositionInObject(Object()).x;
    return Button::TouchEnded(touch);
}

void SliderTrack::Click() {
    Button::Click();
    Zarel::Ui::ValueSlider& slider = *GetComponent<Zarel::Ui::ValueSlider>();
    const std::vector<float> notches = slider.Notches();
    const auto nearest = std::ranges::min_element(notches, {}, [this](float x) { return std::abs(x - clickedX); });
    // With two notches the place does not matter: index 0 becomes 1, and 1 becomes 0. Otherwise
    // the first of equally near notches wins.
    slider.SetSelectedItemIndex(notches.size() == 2 ? 1 - slider.SelectedItemIndex()
                                                    : static_cast<int>(nearest - notches.begin()));
}
