/*
 * Points the services' message hook at a dialog over the owner it is given, then starts the
 * profile's listening.
 */
#include "game/menus/MenuWiring.h"

#include "game/menus/DialogController.h"
#include "game/menus/profile/ProfileScreen.h"
#include "game/services/GameServices.h"

void ConnectMenus() {
    GameServices::Hooks::Instance().ShowMessage = [](Motor::SceneObject& owner, std::string_view text) {
        DialogController::Show(std::string(text), owner);
    };
    ProfileScreen::ListenToProfile();
}
