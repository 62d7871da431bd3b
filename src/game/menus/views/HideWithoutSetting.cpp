/*
 * Reads the named setting once, at the start, and activates the object only if the text is not
 * empty; it does not follow later changes.
 */
#include "game/menus/views/HideWithoutSetting.h"

#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "platform/Settings.h"

void HideWithoutSetting::Describe(Base::TypeBuilder<HideWithoutSetting>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console).Field("Setting", &HideWithoutSetting::Setting);
}

void HideWithoutSetting::Start() {
    Object().SetActive(!Platform::Settings::Instance().Text(Setting).empty());
}
