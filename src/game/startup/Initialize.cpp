/*
 * Moves the assets set on this component into static places that outlast it, so that other classes
 * can reach them without a reference to the scene. `DialogController::Prefab` doubles as the mark
 * that this has been done, and a later instance then changes nothing.
 */
#include "game/startup/Initialize.h"

#include "base/Reflection.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Template.h"
#include "game/menus/DialogController.h"
#include "game/menus/MenuController.h"
#include "game/table/AvatarController.h"
#include "game/table/ShootTheMoonController.h"
#include "ui/controls/Button.h"

void Initialize::Describe(Base::TypeBuilder<Initialize>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("DialogTemplate", &Initialize::DialogTemplate)
        .Field("MenuTransitionSound1", &Initialize::MenuTransitionSound1)
        .Field("MenuTransitionSound2", &Initialize::MenuTransitionSound2)
        .Field("ButtonClickSound", &Initialize::ButtonClickSound)
        .Field("ShootTheMoonWolfSound", &Initialize::ShootTheMoonWolfSound)
        .Field("ShootTheMoonGlowSound", &Initialize::ShootTheMoonGlowSound)
        .Field("ShootTheMoonShotSound", &Initialize::ShootTheMoonShotSound);
}

void Initialize::OnCreate() {
    // One test stands for all seven assignments. While the prefab is empty, each new instance
    // assigns everything again, sounds included.
    if (!DialogController::Prefab()) {
        DialogController::Prefab() = DialogTemplate;
        MenuController::TransitionSound1() = MenuTransitionSound1;
        MenuController::TransitionSound2() = MenuTransitionSound2;
        Zarel::Ui::Button::ClickSound() = ButtonClickSound;
        AvatarController::WolfSound() = ShootTheMoonWolfSound;
        AvatarController::GlowSound() = ShootTheMoonGlowSound;
        ShootTheMoonController::ShotSound() = ShootTheMoonShotSound;
    }
    // Stands outside the test, because an instance that came too late has no further use either.
    Destroy();
}
