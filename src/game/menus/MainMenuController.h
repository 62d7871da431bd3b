#pragma once

#include "game/menus/MenuController.h"

/// The first screen. It stands in the scene, and all others are opened from it.
class MainMenuController final : public MenuController {
public:
    static void Describe(Base::TypeBuilder<MainMenuController>& type);

    bool IsOnLoadingScreen = false;  ///< Such a one is only a picture, and leaves its buttons alone.

    std::shared_ptr<Motor::Template> GameScreen;
    std::shared_ptr<Motor::Template> HelpScreen;
    std::shared_ptr<Motor::Template> SettingsScreen;
    std::shared_ptr<Motor::Template> InfoScreen;
    std::shared_ptr<Motor::Template> GamesPopup;
    std::shared_ptr<Motor::Template> InboxScreen;  ///< Without one its button is hidden.

    Motor::Ref<Motor::SceneObject> PlayButton;
    Motor::Ref<Motor::SceneObject> NewResumeButtons;
    Motor::Ref<Motor::SceneObject> SoundOnButton;
    Motor::Ref<Motor::SceneObject> SoundOffButton;
    Motor::Ref<Motor::SceneObject> InboxButton;

    /// The very first time, it asks whether the player knows the rules, and on a no leads through the help.
    void Play();
    void Resume() { Play(); }
    void New();

    void Help() { GotoMenu(HelpScreen); }
    void SettingsMenu() { GotoMenu(SettingsScreen); }
    void Info() { GotoMenu(InfoScreen); }
    void ShowGameServicesPopup();
    void SignIn();
    void ShowInbox();

    void Facebook();
    void Twitter();
    void MoreGames() {}
    void Brisvale() {}

    void SoundOn() { SetSound(true); }
    void SoundOff() { SetSound(false); }
    void SetSound(bool enabled);
    void SetStartGameButton(bool gameStarted);

    /// Asks whether to quit, unless the inbox is up.
    void Dismiss() override;
    void MenuHidden(MenuController& newMenu) override;

private:
    void OnEnable() override;
    void Start() override { OnScreen = true; }

    void RulesQuestionAnswered(bool knowsRules);

    Motor::Ref<MenuController> gotoScreenNext;  ///< The table that waits behind the help.
    /// While it lives, up to the end of the frame in which it closed, the back key is the inbox's.
    Motor::Ref<Motor::SceneObject> inbox;
};
