/*
 * Counts logo clicks on a test device; the fifth runs the toggle hook, if one is set, and destroys
 * the object.
 */
#include "game/menus/TapEnable.h"

#include "backend/identity/TestDevice.h"
#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/scene/SceneObject.h"

TapEnable::Hooks& TapEnable::Hooks::Instance() {
    return Base::Services::Get<Hooks>();
}

void TapEnable::Describe(Base::TypeBuilder<TapEnable>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
    type.Message("LogoClick", &TapEnable::LogoClick);
}

void TapEnable::LogoClick() {
    // On other devices the test ends before the increment, so the count stays at zero.
    if (!Zarel::Ondrel::TestDevice::IsTestDevice() || ++clickCount != TapsToToggle)
        return;
    if (const auto& toggle = Hooks::Instance().ToggleDesignConsole)
        toggle();
    Object().Destroy();
}
