/*
 * Plays by touch and then looks at the game's own state to see whether the touch took effect.
 * Waiting for the table to rest comes before each choice of move, since the phase says what is due
 * only once the queue is empty. The table is looked up afresh each time, as it may leave the scene
 * while frames run.
 */
#include "support/game/ScriptedPlayer.h"
#include "support/engine/Shown.h"

#include "base/Errors.h"
#include "engine/scene/Scene.h"
#include "game/players/HumanPlayer.h"
#include "game/rules/HeartsGame.h"
#include "game/table/GameController.h"
#include "game/table/cards/CardController.h"
#include "game/table/cards/CardView.h"
#include "ui/actions/ActionRunner.h"

namespace Testing {
namespace {

constexpr float LongestWaitSeconds = 30;

void Require(bool condition, const std::string& complaint) {
    if (!condition)
        throw Base::InvalidOperationError(complaint);
}

Motor::Ref<GameController> ActiveTable() {
    return Motor::Scene::Instance().FindComponent<GameController>();
}

ScriptedPlayer::Move MoveDueIn(const HeartsGame& game) {
    using enum ScriptedPlayer::Move;
    switch (game.CurrentPhase) {
    case HeartsGame::Phase::Pass: return Pass;
    case HeartsGame::Phase::Play: return Play;
    case HeartsGame::Phase::HandOver: return DismissScorecard;
    default: throw Base::InvalidOperationError("The table is at rest, but has no move for the player.");
    }
}

}  // namespace

GameController& ScriptedPlayer::Table() const {
    return *ActiveTable();
}

CardView& ScriptedPlayer::ViewOf(Card card) const {
    return *Table().Object().GetComponentInChildren<CardController>()->GetCardView(card);
}

ScriptedPlayer::Move ScriptedPlayer::AwaitMove() {
    // A table already at rest is answered without a frame. Otherwise each turn counts as one frame
    // length, so at 0.1 seconds the wait gives up after about 300 turns.
    for (float waited = 0; waited < LongestWaitSeconds; waited += FrameSeconds) {
        const auto table = ActiveTable();
        if (!table)
            return Move::None;
        if (table->GameRunner().Count() == 0)
            return MoveDueIn(*table->Game);
        if (Impatient && table->OnScreen)
            finger.Tap({-7, 7});
        else
            world.Step(FrameSeconds);
    }
    throw Base::InvalidOperationError("The table does not come to rest.");
}

Finger::Spot ScriptedPlayer::GripOf(Card card) const {
    // The point is in the card's own space, so it follows the card when that is moved or turned.
    return Motor::Vector2(ViewOf(card).GetTransform().TransformPoint({-1.4f, 1, 0}));
}

void ScriptedPlayer::DragUp(Card card) {
    const Finger::Spot grip = GripOf(card);
    // Both moves are measured from the grip, so the card ends 4 units above it, not 4.3.
    finger.Press(grip).MoveTo(grip + Motor::Vector2(0, 0.3f)).MoveTo(grip + Motor::Vector2(0, 4)).Lift();
}

void ScriptedPlayer::Tap(std::string_view path) {
    finger.Tap(Shown(Table(), path));
}

void ScriptedPlayer::Pass(const CardList& cards) {
    for (const Card card : cards) {
        DragUp(card);
        // The next grip is taken from where its card is then, so the table must have come to rest
        // first.
        AwaitMove();
    }
    Tap("Pass/Button");
    Require(Table().Game->PassedCards[0].has_value(), "Could not pass " + cards.ToString());
}

void ScriptedPlayer::Play(Card card) {
    DragUp(card);
    Require(!Table().Human->Hand.Contains(card), "Could not play " + card.ToString());
}

ScriptedPlayer::Move ScriptedPlayer::MakeMove() {
    const Move move = AwaitMove();
    switch (move) {
    case Move::Pass: Pass(Table().Human->GetHintCards().value()); break;
    case Move::Play: Play(Table().Human->GetHintCards().value().First()); break;
    case Move::DismissScorecard:
        Tap("Scorecard/Card/Continue");
        // The wait before this saw an empty queue, so steps in it now show that the tap was taken.
        Require(Table().GameRunner().Count() > 0, "Could not dismiss the scorecard.");
        break;
    case Move::None: break;
    }
    return move;
}

void ScriptedPlayer::PlayHand() {
    // Looks at the move before making it, so that a scorecard ends the loop undismissed.
    // `MakeMove` waits again, but finds the table at rest.
    for (Move move = AwaitMove(); move == Move::Pass || move == Move::Play; move = AwaitMove())
        MakeMove();
}

void ScriptedPlayer::PlayGame() {
    while (MakeMove() != Move::None) {
    }
}

}  // namespace Testing
