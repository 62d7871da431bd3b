#pragma once

#include "engine/scene/SceneObject.h"
#include "game/menus/MenuController.h"
#include "ui/tweens/Tweens.h"

/// What dialogs and popups have in common.
namespace Popups {

inline constexpr float OpenSeconds = 0.25f;
inline constexpr float CloseSeconds = 0.15f;
inline constexpr float SmallScale = 0.25f;

/// Overshoots, and settles at full size.
inline Zarel::Ui::DurationActionPtr PopUp(const Motor::SceneObject& object) {
    using Motor::Vector3;
    return std::make_shared<Zarel::Ui::ScaleAction>(object.GetTransform(), OpenSeconds, Vector3(SmallScale),
                                                    Vector3(1.25f), Vector3(1));
}

inline Zarel::Ui::DurationActionPtr Shrink(const Motor::SceneObject& object) {
    return EaseIn(Zarel::Ui::ScaleTo(object.GetTransform(), CloseSeconds, Motor::Vector3(SmallScale)));
}

/// A disabled menu leaves the back key to what lies over it. An object that is no menu is left alone.
inline void SetMenuEnabled(const Motor::SceneObject& screen, bool enabled) {
    if (const auto menu = screen.GetComponent<MenuController>())
        menu->SetEnabled(enabled);
}

}  // namespace Popups
