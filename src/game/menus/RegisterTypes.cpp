/*
 * Enters the component classes of the menus and the start-up in the one type registry, in four
 * groups: start-up, full screens, dialogs and popups with their parts, and smaller view helpers. A
 * new class needs its header included above and its name in one of these lists.
 */
#include "game/menus/RegisterTypes.h"

#include "base/Reflection.h"
#include "game/menus/DialogController.h"
#include "game/menus/GameServicesPopup.h"
#include "game/menus/HelpMenuController.h"
#include "game/menus/InboxAds.h"
#include "game/menus/InfoMenuController.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/PauseMenuController.h"
#include "game/menus/SettingsMenuController.h"
#include "game/menus/TapEnable.h"
#include "game/menus/profile/ProfileRow.h"
#include "game/menus/profile/ProfileScreen.h"
#include "game/menus/views/CreditsScroll.h"
#include "game/menus/views/DontResizePrefab.h"
#include "game/menus/views/HideWithoutSetting.h"
#include "game/menus/views/PageTurner.h"
#include "game/menus/views/ResizeHelpScreen.h"
#include "game/menus/views/ResizeObjectsToTextBox.h"
#include "game/menus/views/SliderTrack.h"
#include "game/menus/views/UseMainCameraOnSize3D.h"
#include "game/menus/views/VScrollbar.h"
#include "game/menus/views/VersionInfoTextField.h"
#include "game/startup/GameplayConfigurationConstants.h"
#include "game/startup/HeartsInit.h"
#include "game/startup/HeartsLocalNotifications.h"
#include "game/startup/Initialize.h"
#include "game/startup/LoadMainSceneHearts.h"

void RegisterMenuTypes() {
    auto& registry = Base::TypeRegistry::Instance();
    // DetermineInitialScene has no header named after it above; its declaration comes in through
    // one of the others.
    registry.Add<DetermineInitialScene, GameplayConfigurationConstants, HeartsInit, HeartsLocalNotifications,
                 Initialize, LoadMainSceneHearts>();
    // MenuController is registered too, not just the screens built on it. It stands ahead of them,
    // and the main, pause and settings screens name it as their base in Describe.
    registry.Add<MenuController, HelpMenuController, InfoMenuController, MainMenuController, PauseMenuController,
                 SettingsMenuController>();
    registry.Add<DialogController, GameServicesPopup, InboxAds, ProfileRow, ProfileScreen, TapEnable>();
    registry.Add<CreditsScroll, DontResizePrefab, HideWithoutSetting, PageTurner, ResizeHelpScreen,
                 ResizeObjectsToTextBox, SliderTrack, UseMainCameraOnSize3D, VScrollbar, VersionInfoTextField>();
}
