/*
 * Passes the button's state on to an animator. The messages that Control sends to the object drive
 * it: each state change rewrites all three flags, and each click message fires the trigger.
 * Without an animator nothing happens.
 */
#include "ui/controls/AnimationButton.h"

#include "base/Reflection.h"
#include "engine/animation/Animator.h"

namespace Zarel::Ui {

void AnimationButton::Describe(Base::TypeBuilder<AnimationButton>& type) {
    using Base::Audience;
    type.Extends<Button>().Constructible(Audience::Templates);
    type.Message("OnControlStateChanged", &AnimationButton::ApplyState).Message("OnClick", &AnimationButton::OnClick);
    type.For(Audience::Templates | Audience::Console)
        .Field("Animator", &AnimationButton::Animator)
        .Field("DownParameter", &AnimationButton::DownParameter)
        .Field("SelectedParameter", &AnimationButton::SelectedParameter)
        .Field("DisabledParameter", &AnimationButton::DisabledParameter)
        .Field("ClickedTrigger", &AnimationButton::ClickedTrigger);
}

void AnimationButton::Start() {
    // A template writes the state straight into its field, which sends no message, so the animator
    // has to be given the initial state here.
    ApplyState();
}

void AnimationButton::ApplyState() {
    const auto set = [this](const std::string& parameter, bool value) {
        if (Animator && !parameter.empty())
            Animator->SetBool(parameter, value);
    };
    set(DownParameter, Down());
    set(SelectedParameter, Selected());
    set(DisabledParameter, Disabled());
}

void AnimationButton::OnClick() {
    if (Animator && !ClickedTrigger.empty())
        Animator->SetTrigger(ClickedTrigger);
}

}  // namespace Zarel::Ui
