/*
 * Shows the standings after a hand and starts the next one when they are dismissed. Show writes
 * the texts at once and queues the slide into view; Hide queues the slide out, followed by
 * BeginNextHand, which resets the card and tells the game to go on. Both use the game's runner, so
 * the scorecard takes its turn among the table's other animations.
 */
#include "game/table/ScorecardController.h"

#include "backend/prompts/RatingsPromptManager.h"
#include "base/Reflection.h"
#include "base/text/Format.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/players/Player.h"
#include "game/rules/HeartsGame.h"
#include "game/table/IGameTable.h"
#include "ui/actions/PlaySoundAction.h"
#include "ui/text/TextBox.h"
#include "ui/tweens/Tweens.h"

namespace Ui = Zarel::Ui;

namespace {

constexpr float ScorecardSlideSeconds = 0.5f;
constexpr float ScorecardShade = 0.5f;
const Motor::Vector3 ScorecardEntrance(0, 3, 0);
const Motor::Vector3 ScorecardExit(0, -20, 0);

}  // namespace

void ScorecardController::Describe(Base::TypeBuilder<ScorecardController>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.Message("Hide", &ScorecardController::Hide);
    type.For(Audience::Templates | Audience::Console)
        .Field("GameController", &ScorecardController::GameController)
        .Field("RowAnimators", &ScorecardController::RowAnimators)
        .Field("Names", &ScorecardController::Names)
        .Field("HandScores", &ScorecardController::HandScores)
        .Field("TotalScores", &ScorecardController::TotalScores)
        .Field("HandsPlayed", &ScorecardController::HandsPlayed)
        .Field("GamePoints", &ScorecardController::GamePoints)
        .Field("Card", &ScorecardController::Card)
        .Field("DarkOverlay", &ScorecardController::DarkOverlay)
        .Field("QueenOfSpadesIcon", &ScorecardController::QueenOfSpadesIcon)
        .Field("JackOfDiamondsIcon", &ScorecardController::JackOfDiamondsIcon)
        .Field("ShootTheMoonIcon", &ScorecardController::ShootTheMoonIcon)
        .Field("ShowSound", &ScorecardController::ShowSound);
}

void ScorecardController::Start() {
    // Under rules without the jack its icon is switched off here, as FillRow only ever moves it.
    JackOfDiamondsIcon->Object().SetActive(GameController->CurrentGame().Rules.JackOfDiamonds);
}

void ScorecardController::Show() {
    hiding = false;
    const HeartsGame& game = GameController->CurrentGame();
    for (std::size_t row = 0; const Player* player : game.PlayerOrder)
        FillRow(row++, *player);
    // HandNumber counts from 0: during the third hand it is 2, and the text says 3.
    HandsPlayed->SetText(Base::Format("Hands Played: {0}", game.HandNumber + 1));
    GamePoints->SetText(Base::Format("Game Points: {0}", game.Rules.GamePoints));

    Motor::Transform& card = Card->GetTransform();
    // Raises the card 3 units above where it rests, for the slide down to its local origin. The
    // offset is added to the current position, so it counts on BeginNextHand having put the card
    // back.
    card.SetPosition(card.Position() + ScorecardEntrance);
    Ui::ActionRunner& runner = GameController->GameRunner();
    // The object is switched on only when the runner gets here, so the card stays out of sight
    // while earlier animations finish.
    runner.AddAction(Base::Action(this, &ScorecardController::Appear));
    runner.AddAction(Ui::EaseOut(Ui::MoveTo(card, ScorecardSlideSeconds, {}, Ui::Space::Local)) &
                     Ui::FadeTo(*DarkOverlay, ScorecardSlideSeconds, ScorecardShade) & Ui::PlaySound(ShowSound));
    Zarel::Ondrel::RatingsPromptManager::Show(/*force=*/false);
}

void ScorecardController::FillRow(std::size_t row, const Player& player) {
    Names.at(row)->SetText(player.Name);
    HandScores.at(row)->SetText(std::to_string(player.HandScore));
    TotalScores.at(row)->SetText(std::to_string(player.TotalScore));
    RowAnimators.at(row)->SetBool("Blink", player.IsHuman());

    // Icons line up to the right of the hand score, one unit apart, with no gap for one that is
    // not due. With the score at x = 2, a player with the queen and the moon gets them at 3 and 4.
    Motor::Vector3 position = HandScores[row]->GetTransform().Position();
    const auto append = [&position](const Motor::SpriteRenderer& icon) {
        position.x += 1;
        icon.GetTransform().SetPosition(position);
    };
    if (player.TookQueenOfSpades)
        append(*QueenOfSpadesIcon);
    if (player.TookJackOfDiamonds)
        append(*JackOfDiamondsIcon);
    // Unlike the other two, this icon is also switched on here, and BeginNextHand switches it off
    // again.
    if (player.ShotTheMoon) {
        append(*ShootTheMoonIcon);
        ShootTheMoonIcon->Object().SetActive(true);
    }
}

void ScorecardController::Appear() {
    Object().SetActive(true);
}

void ScorecardController::Hide() {
    // The exchange sets the flag and returns its old value, so a second call stops here and cannot
    // queue another hand. Show clears the flag.
    if (std::exchange(hiding, true))
        return;
    Ui::ActionRunner& runner = GameController->GameRunner();
    runner.AddAction(Ui::MoveBy(Card->GetTransform(), ScorecardSlideSeconds, ScorecardExit, Ui::Space::Local) &
                     Ui::FadeTo(*DarkOverlay, ScorecardSlideSeconds, 0));
    runner.AddAction(Base::Action(this, &ScorecardController::BeginNextHand));
}

// BeginHand comes last, so that whatever the new hand sets off finds the card back in place and
// hidden.
void ScorecardController::BeginNextHand() {
    Card->GetTransform().SetLocalPosition({});
    Object().SetActive(false);
    ShootTheMoonIcon->Object().SetActive(false);
    GameController->CurrentGame().BeginHand();
}
