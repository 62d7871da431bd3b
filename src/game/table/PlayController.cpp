/*
 * Turns the notifications of the play phase into what is seen and heard at the table. The handlers
 * run at once, while the game's state still fits the event, and put most of their effects on the
 * one runner from GameController, where they play in the order of the game. PlayBegin, or
 * ResumeGame for a game taken up in mid-play, first connects the player's hand. From then on
 * PlayerWillPlay, PlayerPlays and TrickEnd carry each trick along, until HandEnd closes the hand.
 * What is queued runs later, so it either carries its values with it or deliberately reads the
 * game afresh.
 */
#include "game/table/PlayController.h"

#include "base/Reflection.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneObject.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/players/HumanPlayer.h"
#include "game/rules/HeartsGame.h"
#include "game/table/AvatarController.h"
#include "game/table/GameController.h"
#include "game/table/ScorecardController.h"
#include "game/table/cards/CardController.h"
#include "game/table/cards/Theme.h"
#include "game/table/input/CardLocationInputHandler.h"
#include "game/table/locations/HumanPlayerHandLocation.h"
#include "game/table/locations/PlayLocation.h"
#include "ui/actions/PlaySoundAction.h"
#include "ui/tweens/Tweens.h"

namespace {

namespace Ui = Zarel::Ui;

constexpr float CardDimSeconds = 0.1f;
constexpr float TrickShownSeconds = 0.5f;
constexpr float TrickGatherSeconds = 0.15f;

}  // namespace

void PlayController::Describe(Base::TypeBuilder<PlayController>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    // Templates set the fields by these strings, so a string has to stay as it is even if its
    // member is renamed.
    type.For(Audience::Templates)
        .Field("GameController", &PlayController::GameController)
        .Field("CardController", &PlayController::CardController)
        .Field("HumanHand", &PlayController::HumanHand)
        .Field("PlayLocations", &PlayController::PlayLocations)
        .Field("TakeTrickLocations", &PlayController::TakeTrickLocations)
        .Field("Scorecard", &PlayController::Scorecard)
        .Field("HintButton", &PlayController::HintButton)
        .Field("CardFlip", &PlayController::CardFlip)
        .Field("CardLand", &PlayController::CardLand)
        .Field("BreakHearts", &PlayController::BreakHearts)
        .Field("TakeTrick", &PlayController::TakeTrick)
        .Field("TakePoints", &PlayController::TakePoints)
        .Field("JackQueen", &PlayController::JackQueen);
}

void PlayController::Start() {
    auto& center = Zarel::Util::NotificationCenter::DefaultCenter();
    center.AddObserver(this, &PlayController::PlayBegin, HeartsGame::PlayBeginNotification);
    center.AddObserver(this, &PlayController::PlayerWillPlay, HeartsGame::PlayerWillPlayNotification);
    center.AddObserver(this, &PlayController::PlayerPlays, HeartsGame::PlayerPlaysNotification);
    center.AddObserver(this, &PlayController::TrickEnd, HeartsGame::TrickEndNotification);
    center.AddObserver(this, &PlayController::HandEnd, HeartsGame::HandEndNotification);
    center.AddObserver(this, &PlayController::ResumeGame, HeartsGame::GameResumedNotification);
}

void PlayController::PlayBegin() {
    HumanHand->CardDiscarded = {this, &PlayController::CardDiscarded};
    HumanHand->InputHandler()->InputEnabled = true;
    SetPlayLayerOrders();
}

// Goes round the table from the leader: the leader's place gets order 0, the next seat's 1, and
// the last seat's SeatCount - 1. It reads TrickLeaderIndex at the moment of the call, so it has to
// run again for each trick.
void PlayController::SetPlayLayerOrders() {
    for (int turn = 0; turn < SeatCount; ++turn)
        PlayLocations[SeatAfter(GameController->Game->TrickLeaderIndex, turn)]->CardsOrderInLayer = turn;
}

void PlayController::PlayerWillPlay(const Notification& notification) {
    // Queued rather than called, so that the hand is dimmed only when the runner has come to this
    // turn, after the plays queued before it.
    if (HeartsGame::PlayerOf(notification).IsHuman())
        GameController->GameRunner().AddAction({this, &PlayController::DimHumanCards});
}

void PlayController::DimHumanCards() {
    const CardList& hand = GameController->Human->Hand;
    const auto dimming = Ui::Together();
    for (const Card card : hand) {
        // Each card gets a Dim, the playable ones with false, so a card left dimmed from before is
        // lit again if it may be played now.
        const bool playable = GameController->Game->CanPlayCard(hand, card);
        dimming->And(CardController->GetCardView(card)->Dim(CardDimSeconds, !playable));
    }
    GameController->GameRunner().AddAction(dimming);
    GameController->GameRunner().AddAction([this] { HintButton->SetActive(true); });
}

// Only passes the choice on to the player object. The flight of the card is left to PlayerPlays,
// which handles the human's cards and the opponents' alike.
void PlayController::CardDiscarded(CardView& card) {
    GameController->Human->UserPlays(card.Card);
}

void PlayController::PlayerPlays(const Notification& notification) {
    const HeartsGame& game = *GameController->Game;
    const Player& player = HeartsGame::PlayerOf(notification);
    const Card card = HeartsGame::CardOf(notification);
    Ui::ActionRunner& timeline = GameController->GameRunner();

    if (!player.IsHuman()) {
        // It is turned up on its way to the trick, by when its face has been drawn.
        CardController->GetComponent<Theme>()->WarmFaces({card},
                                                         PlayLocations.at(game.IndexOfPlayer(player))->GetTransform());
        timeline.AddAction(Ui::PlaySound(CardFlip));
    }
    // The group collects the movement that SetLocation causes, and WithLast starts it together
    // with the action queued last, which for an opponent is the flip sound.
    CardLocation::BeginAnimationGroup();
    CardController->GetCardView(card)->SetLocation(PlayLocations.at(game.IndexOfPlayer(player)));
    CardLocation::EndAnimationGroup(Ui::Join::WithLast);
    // Relies on the notification coming before the game sets HeartsBroken: the first heart still
    // finds the flag false and gets the sound, later ones find it true.
    if (card.Suit == Card::Heart && !game.HeartsBroken)
        timeline.AddAction(Ui::PlaySound(BreakHearts), Ui::Join::WithLast);
    timeline.AddAction(Ui::PlaySound(CardLand));
    if (player.IsHuman())
        EndHumanTurn();
}

// Lights the whole hand again, together with the landing sound that PlayerPlays has just queued,
// and then takes the hint button away.
void PlayController::EndHumanTurn() {
    const auto undimming = Ui::Together();
    for (const Card card : GameController->Human->Hand)
        undimming->And(CardController->GetCardView(card)->Dim(CardDimSeconds, false));
    GameController->GameRunner().AddAction(undimming, Ui::Join::WithLast);
    GameController->GameRunner().AddAction([this] { HintButton->SetActive(false); });
}

void PlayController::TrickEnd(const Notification& notification) {
    const HeartsGame& game = *GameController->Game;
    const int takerSeat = game.IndexOfPlayer(HeartsGame::PlayerOf(notification));
    // A copy, because the steps queued below use these cards after this method has returned, when
    // CurrentTrick may hold other ones.
    const CardList trick = game.CurrentTrick;
    const int points = trick.GetTotalValue();
    const bool queenPlayed = trick.Contains(Card::QueenOfSpades);
    // The jack counts only under its rule; without it, a trick with the jack of diamonds gets
    // neither the extra sound nor the reaction of the avatar.
    const bool jackPlayed = game.Rules.JackOfDiamonds && trick.Contains(Card::JackOfDiamonds);

    Ui::ActionRunner& timeline = GameController->GameRunner();
    timeline.AddBreakPoint();
    timeline.AddWait(TrickShownSeconds);
    timeline.AddAction(Ui::PlaySound(TakeTrick));
    if (queenPlayed || jackPlayed)
        timeline.AddAction(Ui::PlaySound(JackQueen));
    // Captures its values and the avatar, not the references to the game, since it runs only after
    // the wait.
    timeline.AddAction(
        [=, taker = GameController->Avatars.at(takerSeat)] { taker->TakeTrick(points, queenPlayed, jackPlayed); });
    CollectTrick(trick, takerSeat);
    if (points > 0)
        timeline.AddAction(Ui::PlaySound(TakePoints));
    // Queued behind the flight to the taker, because the views must last until it is over. The
    // layer orders change here too, once the old trick is gone, and follow the leader the game has
    // by then.
    timeline.AddAction([this, trick] {
        CardController->DestroyCards(trick);
        CardController->GetComponent<Theme>()->LetGoOfFaces(trick);
        SetPlayLayerOrders();
    });
}

// Moves a trick in two stages: all cards go to the world origin at the same time, then on to the
// taker. The gathering must be queued before the group ends, because AfterLast makes the flight to
// the taker wait for whatever was queued last.
void PlayController::CollectTrick(const CardList& trick, int takerSeat) {
    const auto gathering = Ui::Together();
    CardLocation::BeginAnimationGroup();
    for (const Card card : trick) {
        CardView& view = *CardController->GetCardView(card);
        gathering->And(Ui::MoveTo(view.GetTransform(), TrickGatherSeconds, {}, Ui::Space::World));
        view.SetLocation(TakeTrickLocations[takerSeat]);
    }
    GameController->GameRunner().AddAction(gathering);
    CardLocation::EndAnimationGroup(Ui::Join::AfterLast);
}

// The scorecard is queued, so it waits for the last trick to be cleared away, while the menu at
// the end of the game is asked for at once.
void PlayController::HandEnd() {
    if (GameController->Game->CurrentPhase == HeartsGame::Phase::GameOver)
        GameController->GotoMenu(GameController->PauseScreen);
    else
        GameController->GameRunner().AddAction([this] { Scorecard->Show(); });
}

// Does in one go what the missed notifications would have done. It needs the hands to be rebuilt
// already, since DimHumanCards looks up the view of each card in the player's hand.
void PlayController::ResumeGame() {
    const HeartsGame& game = *GameController->Game;
    if (game.CurrentPhase != HeartsGame::Phase::Play)
        return;
    PlayBegin();
    CardController->GetComponent<Theme>()->WarmFaces(game.CurrentTrick, PlayLocations[0]->GetTransform());
    // CurrentTrick is in the order of play, so its index is also the number of turns after the
    // leader: card 0 goes to the leader's place, card 1 to the next seat's.
    for (int turn = 0; turn < game.CurrentTrick.Count(); ++turn)
        CardController->GetCardView(game.CurrentTrick[turn], PlayLocations[SeatAfter(game.TrickLeaderIndex, turn)],
                                    true);
    if (game.CurrentPlayer().IsHuman())
        DimHumanCards();
}
