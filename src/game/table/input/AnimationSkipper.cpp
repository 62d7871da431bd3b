/*
 * Skips animations on a touch in one of two ways. While it intercepts, the control is open to
 * interaction and `TouchBegan` does the skipping; otherwise `Update` watches the raw input and
 * leaves the touch to others. `InteractionEnabled` follows from both flags, so each setter works
 * it out again.
 */
#include "game/table/input/AnimationSkipper.h"

#include "base/Reflection.h"
#include "engine/input/Input.h"
#include "game/table/IGameTable.h"
#include "ui/actions/ActionRunner.h"

void AnimationSkipper::Describe(Base::TypeBuilder<AnimationSkipper>& type) {
    using Base::Audience;
    type.Extends<Control>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("GameController", &AnimationSkipper::GameController)
        .Property("InterceptsTouches", &AnimationSkipper::InterceptsTouches, &AnimationSkipper::SetInterceptsTouches)
        .Property("SkippingEnabled", &AnimationSkipper::SkippingEnabled, &AnimationSkipper::SetSkippingEnabled);
}

void AnimationSkipper::SetInterceptsTouches(bool value) {
    interceptsTouches = value;
    InteractionEnabled = skippingEnabled && interceptsTouches;
}

void AnimationSkipper::SetSkippingEnabled(bool value) {
    skippingEnabled = value;
    InteractionEnabled = skippingEnabled && interceptsTouches;
}

void AnimationSkipper::Update() {
    // Without the second test, a touch that `TouchBegan` takes could be seen here as well and skip
    // past two break points.
    if (!skippingEnabled || interceptsTouches)
        return;
    const auto touches = Motor::Input::Touches();
    // Only the first touch counts, and only as it begins, so a finger that rests or slides does
    // not go on skipping.
    if (!touches.empty() && touches.front().Phase == Motor::TouchPhase::Began)
        GameController->GameRunner().FinishToNextBreakPoint();
}

bool AnimationSkipper::TouchBegan(const Zarel::Ui::BrisvaleTouch&) {
    GameController->GameRunner().FinishToNextBreakPoint();
    return true;
}
