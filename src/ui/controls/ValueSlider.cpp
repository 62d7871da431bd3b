#include "ui/controls/ValueSlider.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneObject.h"
#include "ui/controls/SliderHandle.h"

#include <fmt/core.h>

namespace Zarel::Ui {

void ValueSlider::Describe(Base::TypeBuilder<ValueSlider>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("SliderHandle", &ValueSlider::SliderHandle)
        .Field("HandleLeftX", &ValueSlider::HandleLeftX)
        .Field("HandleRightX", &ValueSlider::HandleRightX)
        .Field("SliderPositions", &ValueSlider::SliderPositions)
        .Field("TickSound", &ValueSlider::TickSound);
    type.For(Audience::Console)
        .Property("SelectedItemIndex", &ValueSlider::SelectedItemIndex, &ValueSlider::SetSelectedItemIndex);
}

std::vector<float> ValueSlider::Notches() const {
    std::vector<float> notches;
    for (int index = 0; index < SliderPositions; ++index)
        notches.push_back(Notch(index));
    return notches;
}

void ValueSlider::SetSelectedItemIndex(int index) {
    if (index < 0 || index >= SliderPositions)
        throw Base::ArgumentError(fmt::format("A slider of {} notches has no notch {}", SliderPositions, index));

    Motor::Transform& knob = SliderHandle->GetTransform();
    if (index == selectedIndex && knob.LocalPosition().x == Notch(index))
        return;
    if (handle && std::exchange(handle->PlaySound, false))
        Motor::Audio::PlayOneShot(TickSound);

    const int previous = std::exchange(selectedIndex, index);
    knob.SetLocalPosition({Notch(index), knob.LocalPosition().y, 0});
    if (index != previous)
        OnValueChange({index, previous});
}

void ValueSlider::OnCreate() {
    if (SliderPositions < 2)
        throw Base::ArgumentError("A slider needs at least two notches");
    handle = SliderHandle->GetOrAddComponent<Ui::SliderHandle>();
    handle->ValueSlider = this;
}

float ValueSlider::Notch(int index) const {
    return HandleLeftX +
           static_cast<float>(index) * (HandleRightX - HandleLeftX) / static_cast<float>(SliderPositions - 1);
}

}  // namespace Zarel::Ui
