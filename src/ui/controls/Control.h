#pragma once

#include "engine/scene/Component.h"
#include "ui/touch/TouchResponder.h"

namespace Zarel::Ui {

/// The base of all that can be touched. To be hit it needs a `SizeBehavior` beside it and on every object up to the
/// root, and a renderer or a `ControlLayer`. It tells the other components of its object of clicks ("OnClick") and of
/// changes of its state ("OnControlStateChanged").
class Control : public Motor::Component, protected TouchResponder {
public:
    /// Bits, in any combination.
    enum class ControlState { Up = 0, Down = 1, Selected = 2, Disabled = 4 };

    struct ControlStateChangedMessageParameters {
        static void Describe(Base::TypeBuilder<ControlStateChangedMessageParameters>& type);

        ControlState OldState = ControlState::Up;
        ControlState NewState = ControlState::Up;
    };

    static void Describe(Base::TypeBuilder<Control>& type);

    /// The state without the first of `Down`, `Selected` and `Disabled` that it has.
    static ControlState FallbackState(ControlState from);

    bool InteractionEnabled = true;  ///< False hides it, and all below it, from hit tests.
    bool IgnoreMonkeyClicks = false;

    ControlState State() const { return state; }
    void SetState(ControlState value);

    bool Down() const;
    void SetDown(bool value);
    bool Selected() const;
    void SetSelected(bool value);
    bool Disabled() const;
    /// Also sets `InteractionEnabled` to the opposite.
    void SetDisabled(bool value);

    /// The dispatcher calls this once for each phase with the control's touches in it, of which there is at least one.
    virtual bool TouchEvent(const Ui::TouchEvent& event, TouchList touches) { return Respond(event, touches); }

    virtual void Click();

private:
    void SetBit(ControlState bit, bool value);

    ControlState state = ControlState::Up;
};

void Describe(Base::TypeBuilder<Control::ControlState>& type);

constexpr Control::ControlState operator|(Control::ControlState left, Control::ControlState right) {
    return static_cast<Control::ControlState>(static_cast<int>(left) | static_cast<int>(right));
}

constexpr bool Has(Control::ControlState state, Control::ControlState bit) {
    return (state | bit) == state;
}

constexpr Control::ControlState Without(Control::ControlState state, Control::ControlState bit) {
    return static_cast<Control::ControlState>(static_cast<int>(state) & ~static_cast<int>(bit));
}

}  // namespace Zarel::Ui
