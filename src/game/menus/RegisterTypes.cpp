#include "game/menus/RegisterTypes.h"

#include "base/Reflection.h"
#include "game/menus/DialogController.h"
#include "game/menus/MenuController.h"
#include "game/menus/views/DontResizePrefab.h"
#include "game/menus/views/ResizeHelpScreen.h"
#include "game/menus/views/ResizeObjectsToTextBox.h"
#include "game/menus/views/UseMainCameraOnSize3D.h"
#include "game/menus/views/VScrollbar.h"
#include "game/menus/views/VersionInfoTextField.h"

void RegisterMenuTypes() {
    auto& registry = Base::TypeRegistry::Instance();
    registry.Add<MenuController, DialogController>();
    registry.Add<DontResizePrefab, ResizeHelpScreen, ResizeObjectsToTextBox, UseMainCameraOnSize3D, VScrollbar,
                 VersionInfoTextField>();
}
