/*
 * Keeps a control's state as a set of bits, so that it can be selected and disabled at the same
 * time. The setters for Down, Selected and Disabled go through SetBit to SetState, which stores
 * the new value and sends "OnControlStateChanged" to the object. Click sends "OnClick" in the same
 * way, without looking at the state.
 */
#include "ui/controls/Control.h"

#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "ui/util/AndroidMonkeyToolHelper.h"

namespace Zarel::Ui {

using Base::Audience;

void Describe(Base::TypeBuilder<Control::ControlState>& type) {
    using enum Control::ControlState;
    type.Enumerators({"Up", "Down", "Selected"}).Enumerator("Disabled", Disabled);
}

void Control::ControlStateChangedMessageParameters::Describe(
    Base::TypeBuilder<ControlStateChangedMessageParameters>& type) {
    type.For(Audience::Console)
        .Field("OldState", &ControlStateChangedMessageParameters::OldState)
        .Field("NewState", &ControlStateChangedMessageParameters::NewState);
}

void Control::Describe(Base::TypeBuilder<Control>& type) {
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    // Templates fill the field directly, bypassing SetState, so no change message is sent for the
    // initial state.
    type.For(Audience::Templates).Field("State", &Control::state);
    type.For(Audience::Templates | Audience::Console)
        .Field("InteractionEnabled", &Control::InteractionEnabled)
        .Field("IgnoreMonkeyClicks", &Control::IgnoreMonkeyClicks);
    type.For(Audience::Console)
        .Property("Down", &Control::Down, &Control::SetDown)
        .Property("Selected", &Control::Selected, &Control::SetSelected)
        .Property("Disabled", &Control::Disabled, &Control::SetDisabled)
        .Method("Click", &Control::Click);
}

Control::ControlState Control::FallbackState(ControlState from) {
    // Drops one bit per call, in this order: Down with Selected and Disabled falls back to
    // Selected with Disabled, then to Disabled, then to Up.
    for (const ControlState bit : {ControlState::Down, ControlState::Selected, ControlState::Disabled})
        if (Has(from, bit))
            return Without(from, bit);
    return ControlState::Up;
}

void Control::SetState(ControlState value) {
    if (value == state)
        return;
    // The new state is stored before the message goes out, so handlers that call Down or Selected
    // already see it. Setting an equal value returned above and sends nothing.
    const ControlStateChangedMessageParameters change{std::exchange(state, value), value};
    Object().SendMessage("OnControlStateChanged", Base::ToVariant(change));
}

bool Control::Down() const {
    return Has(state, ControlState::Down);
}

void Control::SetDown(bool value) {
    SetBit(ControlState::Down, value);
}

bool Control::Selected() const {
    return Has(state, ControlState::Selected);
}

void Control::SetSelected(bool value) {
    SetBit(ControlState::Selected, value);
}

bool Control::Disabled() const {
    return Has(state, ControlState::Disabled);
}

void Control::SetDisabled(bool value) {
    SetBit(ControlState::Disabled, value);
    // This follows the state message, whose handlers may still see the old value. It also runs
    // when the bit did not change, so SetDisabled(false) turns interaction on in any case.
    InteractionEnabled = !value;
}

void Control::Click() {
    if (!(IgnoreMonkeyClicks && Util::AndroidMonkeyToolHelper::CheckIfUserIsMonkey()))
        Object().SendMessage("OnClick");
}

void Control::SetBit(ControlState bit, bool value) {
    SetState(value ? state | bit : Without(state, bit));
}

}  // namespace Zarel::Ui
