/*
 * Turns touches into clicks. A touch sets the Down state, moving updates it by a hit test, and
 * lifting clicks if the button is still down. Click first changes the selection according to
 * Behavior, then posts the notification and finally lets Control send "OnClick", so listeners to
 * either find the new selection in place.
 */
#include "ui/controls/Button.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "foundation/notifications/NotificationCenter.h"
#include "ui/layout/SizeBehavior.h"
#include "ui/util/AudioUtil.h"

namespace Zarel::Ui {
namespace {

struct ButtonSounds {
    std::shared_ptr<Motor::AudioClip> Click;
};

}  // namespace

void Describe(Base::TypeBuilder<Button::ButtonBehavior>& type) {
    type.Enumerators({"Push", "Switch", "Radio"});
}

void Button::Describe(Base::TypeBuilder<Button>& type) {
    using Base::Audience;
    type.Extends<Control>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console).Field("Behavior", &Button::Behavior);
}

std::shared_ptr<Motor::AudioClip>& Button::ClickSound() {
    return Base::Services::Get<ButtonSounds>().Click;
}

void Button::Click() {
    if (Behavior == ButtonBehavior::Radio)
        SelectInGroup();
    else if (Behavior == ButtonBehavior::Switch)
        SetSelected(!Selected());
    Util::NotificationCenter::DefaultCenter().PostNotification(ButtonPressNotification, this);
    Control::Click();
}

bool Button::TouchBegan(const BrisvaleTouch& /*touch*/) {
    SetDown(true);
    return true;
}

bool Button::TouchMoved(const BrisvaleTouch& touch) {
    // A button that was hit through a collider need not have a rectangle.
    if (const auto area = GetComponent<SizeBehavior>())
        SetDown(area->HitTest(touch) != nullptr);
    return true;
}

bool Button::TouchCanceled(const BrisvaleTouch& /*touch*/) {
    SetDown(false);
    return true;
}

bool Button::TouchEnded(const BrisvaleTouch& /*touch*/) {
    // This must be read before SetDown clears the Down state. The checks and the sound belong to
    // touches alone; a direct call to Click skips them.
    const bool clicked = Down() && !Disabled() && InteractionEnabled;
    SetDown(false);
    if (clicked) {
        Util::AudioUtil::Play2DClip(ClickSound());
        Click();
    }
    return true;
}

void Button::SelectInGroup() {
    if (Object().Tag.empty())
        Motor::Log::Warning("Radio button " + Object().Name +
                            " has an empty tag. You should set a unique tag for each group of radio buttons.");
    // The loop does not leave this button out, so it must be selected afterwards. Clicking one
    // that is already selected can therefore switch it off and on again, with a message for each
    // change.
    for (const auto& member : Motor::Scene::Instance().FindAllWithTag(Object().Tag))
        if (const auto button = member->GetComponent<Button>(); button && button->Behavior == ButtonBehavior::Radio)
            button->SetSelected(false);
    SetSelected(true);
}

}  // namespace Zarel::Ui
