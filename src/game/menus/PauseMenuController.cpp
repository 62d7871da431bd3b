/*
 * Shows the state of the game on the table it was opened from, either as a pause or as a result.
 * Start finds that game through PreviousMenu, and its phase decides which objects show and what
 * the back key does. Every way out backwards ends in Dismiss: resuming goes to the table as it is,
 * while LeaveFor first swaps PreviousMenu for the main menu or a new table. After a win by the
 * human player, sparkles follow one another for as long as the header's actions run.
 */
#include "game/menus/PauseMenuController.h"

#include "base/Reflection.h"
#include "base/text/Format.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/menus/Choices.h"
#include "game/menus/GameServicesPopup.h"
#include "game/players/Player.h"
#include "game/records/PersistentData.h"
#include "game/records/Settings.h"
#include "game/rules/HeartsGame.h"
#include "game/table/IGameTable.h"
#include "ui/actions/PlaySoundAction.h"
#include "ui/text/TextBox.h"
#include "ui/tweens/Tweens.h"

void PauseMenuController::Describe(Base::TypeBuilder<PauseMenuController>& type) {
    using Self = PauseMenuController;
    using Base::Audience;
    type.Extends<MenuController>().Constructible(Audience::Templates);
    type.Message("Help", &Self::Help)
        .Message("ShowSettings", &Self::ShowSettings)
        .Message("HighScores", &Self::HighScores)
        .Message("NewGame", &Self::NewGame)
        .Message("MainMenu", &Self::MainMenu)
        .Message("SoundOn", &Self::SoundOn)
        .Message("SoundOff", &Self::SoundOff)
        .Message("CloseDifficultyPopup", &Self::CloseDifficultyPopup);
    type.For(Audience::Templates | Audience::Console)
        .Field("HelpMenu", &Self::HelpMenu)
        .Field("SettingsMenu", &Self::SettingsMenu)
        .Field("GameScreen", &Self::GameScreen)
        .Field("GamesPopup", &Self::GamesPopup)
        .Field("SoundOnButton", &Self::SoundOnButton)
        .Field("SoundOffButton", &Self::SoundOffButton)
        .Field("RowAnimators", &Self::RowAnimators)
        .Field("Names", &Self::Names)
        .Field("TotalScores", &Self::TotalScores)
        .Field("HandsPlayed", &Self::HandsPlayed)
        .Field("GamePoints", &Self::GamePoints)
        .Field("PauseObjects", &Self::PauseObjects)
        .Field("GameOverObjects", &Self::GameOverObjects)
        .Field("NormalHeader", &Self::NormalHeader)
        .Field("YouWinHeader", &Self::YouWinHeader)
        .Field("DifficultyPopup", &Self::DifficultyPopup)
        .Field("SparklePoints", &Self::SparklePoints)
        .Field("SparkleTemplate", &Self::SparkleTemplate)
        .Field("YouWinSound", &Self::YouWinSound);
}

// ShowResult turns this header on for a win, so coming back from the help or the settings finds it
// active and sends "Skip" where the first showing sent "Play".
void PauseMenuController::OnEnable() {
    if (YouWinHeader->ActiveSelf())
        YouWinHeader->GetComponent<Motor::Animator>()->SetTrigger("Skip");
}

void PauseMenuController::Start() {
    // Without a menu below there is no table to read a game from, so everything stays as the
    // template has it.
    if (!PreviousMenu)
        return;
    const HeartsGame& game = PreviousMenu->GetComponent<IGameTable>()->CurrentGame();
    SetSound(Settings::SoundEnabled());

    // Must be known before ShowStandings, which counts the hands by it.
    gameOver = game.CurrentPhase == HeartsGame::Phase::GameOver;
    EnableObjects(PauseObjects, !gameOver);
    EnableObjects(GameOverObjects, gameOver);
    if (gameOver)
        ShowResult(game);
    ShowStandings(game);
}

void PauseMenuController::EnableObjects(const Objects& objects, bool enabled) {
    for (const auto& object : objects)
        object->SetActive(enabled);
}

void PauseMenuController::ShowResult(const HeartsGame& game) {
    using namespace Zarel::Ui;
    if (const Player& winner = *game.PlayerOrder.front(); winner.IsHuman()) {
        NormalHeader->SetActive(false);
        YouWinHeader->SetActive(true);
        // Queued on this screen's runner, which AnimateToMenu holds back until the slide is over,
        // so animation and sound begin once the screen is in place.
        AddAction(*this, [this] { YouWinHeader->GetComponent<Motor::Animator>()->SetTrigger("Play"); });
        AddAction(*this, PlaySound(YouWinSound));
        QueueSparkle(3);
    } else {
        NormalHeader->GetComponentInChildren<TextBox>()->SetText(winner.Name + " Wins");
    }

    // The popup comes with the first game that ends, whoever wins; the flag is set at once, so
    // later results leave it closed.
    if (!Settings::GamePlayed()) {
        DifficultyPopup->SetActive(true);
        Settings::SetGamePlayed(true);
    }
}

void PauseMenuController::ShowStandings(const HeartsGame& game) {
    // The rows follow PlayerOrder, and each of the three lists needs an entry for every player, as
    // at() throws beyond the end. The human player's row blinks.
    for (std::size_t row = 0; const Player* player : game.PlayerOrder) {
        Names.at(row)->SetText(player->Name);
        TotalScores.at(row)->SetText(std::to_string(player->TotalScore));
        RowAnimators.at(row)->SetBool("Blink", player->IsHuman());
        ++row;
    }
    // A hand still being played is not counted as one more, a finished game's last one is: with
    // HandNumber 4, a pause shows 4 and the end of the game 5.
    HandsPlayed->SetText(Base::Format("Hands Played: {0}", game.HandNumber + (gameOver ? 1 : 0)));
    GamePoints->SetText(Base::Format("Game Points: {0}", game.Rules.GamePoints));
}

// Queued on the header and not on the menu: transitions wait their turn in the menu's own queue,
// and a chain that keeps renewing itself would hold them up.
void PauseMenuController::QueueSparkle(float delay) {
    Zarel::Ui::AddWait(*YouWinHeader, delay);
    Zarel::Ui::AddAction(*YouWinHeader, {this, &PauseMenuController::ShowSparkle});
}

void PauseMenuController::ShowSparkle() {
    using namespace Zarel::Ui;
    // The next try is queued before the draw below, so the chain goes on when this one shows
    // nothing. With a try each quarter second and about half of them skipped, some two sparkles
    // appear per second.
    QueueSparkle(0.25f);
    if (Motor::Random::Value() >= 0.5f)
        return;

    Motor::SceneObject& sparkle = Motor::Instantiate(SparkleTemplate, NextSparklePoint().Object());
    Motor::Transform& transform = sparkle.GetTransform();
    transform.SetLocalEulerAngles({0, 0, Motor::Random::Range(0.0f, 90.0f)});

    // Shrinks to a quarter of its own scale while fading, both over half a second; the sparkle
    // then destroys itself.
    const auto dwindle = ScaleTo(transform, 0.5f, transform.LocalScale() * 0.25f) & FadeTo(sparkle, 0.5f, 0.5f);
    AddAction(
        sparkle, dwindle + [&sparkle] { sparkle.Destroy(); });
}

Motor::Transform& PauseMenuController::NextSparklePoint() {
    const auto count = static_cast<int>(SparklePoints.size());
    int index = 0;
    // Draws again until the point differs from the last: after 1 out of three points, only 0 or 2
    // will do. The count test lets a single point repeat instead of looping forever, and the
    // initial -1 accepts any first draw.
    do
        index = Motor::Random::Range(0, count);
    while (index == previousSparkleIndex && count > 1);
    previousSparkleIndex = index;
    return *SparklePoints.at(index);
}

void PauseMenuController::Dismiss() {
    // The base tests this too, but here it also keeps a press during the slide from posting the
    // notification again.
    if (!OnScreen)
        return;
    if (gameOver) {
        MainMenu();
        return;
    }
    Zarel::Util::NotificationCenter::DefaultCenter().PostNotification(GameUnpausedNotification, this);
    MenuController::Dismiss();
}

void PauseMenuController::MainMenu() {
    // Tested before DiscardTable runs, so a second press during the slide cannot destroy anything
    // more.
    if (OnScreen)
        LeaveFor(DiscardTable());
}

void PauseMenuController::NewGame() {
    if (PersistentData::HasSaveGame())
        Choices::AskToForfeit(*this, {this, &PauseMenuController::StartNewGame});
    else
        StartNewGame();
}

// The answer to the forfeit question may come later than the press, so OnScreen is tested here.
// The new table inherits the old one's way back, and this screen then slides off as if it had been
// opened from the new table.
void PauseMenuController::StartNewGame() {
    if (OnScreen)
        LeaveFor(CreateMenu(GameScreen, DiscardTable()));
}

// Call it while PreviousMenu is still the table, before LeaveFor replaces it.
Motor::Ref<MenuController> PauseMenuController::DiscardTable() {
    PreviousMenu->Object().Destroy();
    return PreviousMenu->PreviousMenu;
}

void PauseMenuController::LeaveFor(Motor::Ref<MenuController> menu) {
    PreviousMenu = std::move(menu);
    // Otherwise Dismiss would call MainMenu again, and DiscardTable would then destroy the menu
    // that was just put in the table's place.
    gameOver = false;
    Dismiss();
}

void PauseMenuController::HighScores() {
    GameServicesPopup::Show(GamesPopup, *this);
}

void PauseMenuController::CloseDifficultyPopup() {
    DifficultyPopup->SetActive(false);
}

void PauseMenuController::SetSound(bool enabled) {
    Choices::SetSound(enabled, *SoundOnButton, *SoundOffButton);
}
