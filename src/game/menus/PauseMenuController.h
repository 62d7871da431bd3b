#pragma once

#include "game/menus/MenuController.h"

#include <string_view>
#include <vector>

class HeartsGame;

namespace Motor {
class Animator;
}

namespace Zarel::Ui {
class TextBox;
}

/// The pause screen, which is also the game-over screen. The table opens `menus/Pause` with `GotoMenu`.
class PauseMenuController final : public MenuController {
public:
    static void Describe(Base::TypeBuilder<PauseMenuController>& type);

    /// Posted whenever the screen is left backwards: for the game, a new one or the main menu.
    static constexpr std::string_view GameUnpausedNotification = "GameUnpausedNotification";

    using Objects = std::vector<Motor::Ref<Motor::SceneObject>>;

    std::shared_ptr<Motor::Template> HelpMenu;
    std::shared_ptr<Motor::Template> SettingsMenu;
    std::shared_ptr<Motor::Template> GameScreen;
    std::shared_ptr<Motor::Template> GamesPopup;
    Motor::Ref<Motor::SceneObject> SoundOnButton;
    Motor::Ref<Motor::SceneObject> SoundOffButton;

    // The standings, the leader first.
    std::vector<Motor::Ref<Motor::Animator>> RowAnimators;
    std::vector<Motor::Ref<Zarel::Ui::TextBox>> Names;
    std::vector<Motor::Ref<Zarel::Ui::TextBox>> TotalScores;
    Motor::Ref<Zarel::Ui::TextBox> HandsPlayed;
    Motor::Ref<Zarel::Ui::TextBox> GamePoints;

    Objects PauseObjects;
    Objects GameOverObjects;
    Motor::Ref<Motor::SceneObject> NormalHeader;
    Motor::Ref<Motor::SceneObject> YouWinHeader;
    Motor::Ref<Motor::SceneObject> DifficultyPopup;
    std::vector<Motor::Ref<Motor::Transform>> SparklePoints;  ///< At least two.
    std::shared_ptr<Motor::Template> SparkleTemplate;
    std::shared_ptr<Motor::AudioClip> YouWinSound;

    void Help() { GotoMenu(HelpMenu); }
    void ShowSettings() { GotoMenu(SettingsMenu); }
    void HighScores();
    void NewGame();
    void MainMenu();
    void CloseDifficultyPopup();

    /// Named after the button that was pressed, so each sets the opposite.
    void SoundOn() { SetSound(false); }
    void SoundOff() { SetSound(true); }
    void SetSound(bool enabled);

    /// Resumes the game, or after its end goes to the main menu.
    void Dismiss() override;

private:
    static void EnableObjects(const Objects& objects, bool enabled);

    void OnEnable() override;
    void Start() override;

    void ShowResult(const HeartsGame& game);
    void ShowStandings(const HeartsGame& game);
    void ShowSparkle();
    void QueueSparkle(float delay);
    Motor::Transform& NextSparklePoint();
    void StartNewGame();

    /// Returns the menu that lay below it.
    Motor::Ref<MenuController> DiscardTable();
    void LeaveFor(Motor::Ref<MenuController> menu);

    int previousSparkleIndex = -1;
    bool gameOver = false;
};
