/*
 * Moves the player between full screens. GotoMenu creates the next screen and Dismiss wakes the
 * previous one; both clear OnScreen and hand over to AnimateToMenu, which slides the two together
 * and queues FinishTransition as the last step. That tells the old menu, destroys it or puts it to
 * sleep, and then gives OnScreen to the new one. OnScreen is thus the lock that keeps a second
 * press, the back key or a question out of a slide.
 */
#include "game/menus/MenuController.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/audio/AudioClip.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "game/menus/DialogController.h"
#include "ui/actions/PlaySoundAction.h"
#include "ui/layout/SizeBehavior.h"
#include "ui/touch/TouchDispatcher.h"
#include "ui/tweens/FadeAudioAction.h"
#include "ui/tweens/Tweens.h"

namespace {

struct TransitionSounds {
    static TransitionSounds& Instance() { return Base::Services::Get<TransitionSounds>(); }

    std::shared_ptr<Motor::AudioClip> First;
    std::shared_ptr<Motor::AudioClip> Second;
    bool PlayVariantSound = false;

    // The exchange flips the flag and returns its old value: from false, the first transition gets
    // Second, the next First. All menus share the flag.
    std::shared_ptr<Motor::AudioClip> Next() {
        return std::exchange(PlayVariantSound, !PlayVariantSound) ? First : Second;
    }
};

}  // namespace

void MenuController::Describe(Base::TypeBuilder<MenuController>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    // Dismiss is virtual, so this pointer also reaches the overrides, and derived menus need not
    // register it again.
    type.Message("Dismiss", &MenuController::Dismiss);
    type.For(Audience::Templates | Audience::Console)
        .Field("ScreenX", &MenuController::ScreenX)
        .Field("ScreenY", &MenuController::ScreenY)
        .Field("PlayMusic", &MenuController::PlayMusic)
        .Field("ContentRoot", &MenuController::contentRoot);
    type.For(Audience::Console)
        .Field("PreviousMenu", &MenuController::PreviousMenu)
        .Field("OnScreen", &MenuController::OnScreen);
}

std::shared_ptr<Motor::AudioClip>& MenuController::TransitionSound1() {
    return TransitionSounds::Instance().First;
}

std::shared_ptr<Motor::AudioClip>& MenuController::TransitionSound2() {
    return TransitionSounds::Instance().Second;
}

// False without a main camera or a dispatcher on it; Update then ignores the back key.
bool MenuController::IsTouchDispatchingEnabled() {
    const auto camera = Motor::Camera::Main();
    const auto dispatcher = camera ? camera->GetComponent<Zarel::Ui::TouchDispatcher>() : nullptr;
    return dispatcher && dispatcher->Enabled();
}

// Neither takes orders from here on, also from what the new menu's creation or activation sets going.
void MenuController::GotoMenu(const std::shared_ptr<Motor::Template>& menu) {
    if (!std::exchange(OnScreen, false))
        return;
    AnimateToMenu(CreateMenu(menu, this), false);
}

void MenuController::Dismiss() {
    if (!PreviousMenu || !OnScreen)
        return;
    OnScreen = false;
    // FinishTransition put it to sleep when it was left forwards, so it must wake before it slides
    // in.
    PreviousMenu->Object().SetActive(true);
    AnimateToMenu(*PreviousMenu, true);
}

void MenuController::Ask(std::string question, Base::Action onYes) {
    if (!OnScreen)
        return;
    // OnScreen is tested when the question is put, not when it is answered; an action that depends
    // on it must test it again.
    DialogController::ShowYesNo(std::move(question), Object(), [onYes](bool accepted) {
        if (accepted)
            onYes();
    });
}

void MenuController::OnCreate() {
    // AnimateToMenu moves the roots of both menus, so each needs one before its first slide.
    if (!contentRoot)
        contentRoot = GetTransform();
}

void MenuController::Update() {
    if (OnScreen && Motor::Input::KeyReleased(Motor::Key::Escape) && IsTouchDispatchingEnabled())
        Dismiss();
}

MenuController& MenuController::CreateMenu(const std::shared_ptr<Motor::Template>& menu,
                                           Motor::Ref<MenuController> previous) const {
    MenuController& created = *Motor::Instantiate(menu, Object().Parent()).GetComponent<MenuController>();
    created.PreviousMenu = std::move(previous);
    return created;
}

void MenuController::AnimateToMenu(MenuController& target, bool goingBack) {
    using namespace Zarel::Ui;
    // Actions the new menu queues meanwhile wait until FinishTransition enables its runner again.
    GetActionRunner(target).SetEnabled(false);

    // From column 0 to column 1 with a width of 10, the difference is -1 and the step -10: the
    // target starts at 10, and both move left by 10.
    const Motor::Vector2 screens(ScreenX - target.ScreenX, ScreenY - target.ScreenY);
    const Motor::Vector3 step(GetComponent<SizeBehavior>()->Size() * screens, 0);
    target.contentRoot->SetPosition(-step);

    const auto slide = MoveMenu(step) & target.MoveMenu(step);
    if (const auto music = Object().GetComponentInParent<Motor::AudioSource>(); music && PlayMusic != target.PlayMusic)
        slide->And(std::make_shared<FadeAudioAction>(music, AnimationDuration, PlayMusic ? 1.0f : 0.0f,
                                                     target.PlayMusic ? 1.0f : 0.0f));

    // The end waits for the whole group: it stops this runner, and the music must not be left half faded.
    AddAction(*this, PlaySound(TransitionSounds::Instance().Next()));
    AddAction(
        *this,
        slide + [this, next = Motor::Ref<MenuController>(target), goingBack] { FinishTransition(*next, goingBack); });
}

void MenuController::FinishTransition(MenuController& target, bool goingBack) {
    // Comes before the new menu takes orders, so an override can still change its PreviousMenu,
    // and before this menu is destroyed.
    MenuHidden(target);
    if (goingBack)
        Object().Destroy();
    else
        Object().SetActive(false);

    target.OnScreen = true;
    Zarel::Ui::GetActionRunner(target).SetEnabled(true);
    target.MenuShown();
}

std::shared_ptr<Zarel::Ui::DurationAction> MenuController::MoveMenu(Motor::Vector3 step) const {
    using namespace Zarel::Ui;
    // Of the 0.56 seconds the slide gets 0.336 and the second movement 0.224; for a step of 10
    // that movement is given 1.25.
    constexpr float SlideSeconds = AnimationDuration * BackgroundAmount;
    return MoveBy(contentRoot, SlideSeconds, step, Space::Local) +
           MoveAction::CreateRelativeMovement(contentRoot, AnimationDuration - SlideSeconds, step * Bounce, {},
                                              Space::Local);
}
