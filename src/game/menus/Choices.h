#pragma once

#include "base/Delegate.h"

#include <string_view>

class MenuController;

namespace Motor {
class SceneObject;
}

/// What several menus offer alike.
namespace Choices {

/// Stores the setting, and shows the one of the two buttons that stands for it.
void SetSound(bool enabled, Motor::SceneObject& onButton, Motor::SceneObject& offButton);

/// On a yes the saved game is counted as a forfeit and deleted, and then `onForfeited` runs.
void AskToForfeit(MenuController& menu, Base::Action onForfeited);

/// Opens the address that the setting of this name holds, if it holds one.
void OpenLink(std::string_view setting);

}  // namespace Choices
