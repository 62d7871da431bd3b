/*
 * Shared menu actions that store the sound setting, discard a saved game or open a configured
 * address.
 */
#include "game/menus/Choices.h"

#include "engine/scene/SceneObject.h"
#include "foundation/system/ApplicationUtils.h"
#include "game/menus/MenuController.h"
#include "game/records/PersistentData.h"
#include "game/records/Settings.h"
#include "game/records/Stats.h"
#include "platform/Settings.h"

void Choices::SetSound(bool enabled, Motor::SceneObject& onButton, Motor::SceneObject& offButton) {
    // Both buttons are set each time, so repeating a call with the same value leaves the same
    // picture.
    onButton.SetActive(enabled);
    offButton.SetActive(!enabled);
    Settings::SetSoundEnabled(enabled);
}

void Choices::AskToForfeit(MenuController& menu, Base::Action onForfeited) {
    menu.Ask("Forfeit current game?", [onForfeited] {
        // The forfeit is counted first, while the save still exists, and `onForfeited` comes last
        // so that it finds the save gone.
        Stats::Instance().ForfeitSavedGame();
        PersistentData::DeleteSaveGame();
        onForfeited();
    });
}

void Choices::OpenLink(std::string_view setting) {
    if (const std::string& address = Platform::Settings::Instance().Text(setting); !address.empty())
        Zarel::Util::ApplicationUtils::OpenURL(address);
}
