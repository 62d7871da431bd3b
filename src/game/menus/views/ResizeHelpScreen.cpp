/*
 * Moves the page sideways by Index times the change in width: if the screen grows by 2, page 3
 * moves by 6 and page 0 stays. A change in height has no effect.
 */
#include "game/menus/views/ResizeHelpScreen.h"

#include "base/Reflection.h"
#include "engine/scene/Transform.h"

void ResizeHelpScreen::Describe(Base::TypeBuilder<ResizeHelpScreen>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console).Field("Index", &ResizeHelpScreen::Index);
}

void ResizeHelpScreen::Resize(Motor::Vector2 deltaSize, Motor::Vector2 /*deltaPosition*/) {
    const Motor::Vector3 shift(deltaSize.x * static_cast<float>(Index), 0, 0);
    GetTransform().SetPosition(GetTransform().Position() + shift);
}
