#include "game/table/PassController.h"

#include "base/Reflection.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneObject.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/menus/PauseMenuController.h"
#include "game/players/HumanPlayer.h"
#include "game/rules/HeartsGame.h"
#include "game/table/AvatarController.h"
#include "game/table/GameController.h"
#include "game/table/PassCardHolder.h"
#include "game/table/cards/CardController.h"
#include "game/table/cards/Theme.h"
#include "game/table/input/CardLocationInputHandler.h"
#include "game/table/locations/HumanPlayerHandLocation.h"
#include "ui/controls/Button.h"
#include "ui/text/TextBox.h"
#include "ui/tweens/Tweens.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

namespace Ui = Zarel::Ui;

constexpr float PassFadeSeconds = 0.3f;
constexpr float HolderFlightSeconds = 0.5f;
constexpr float DisabledOpacity = 0.5f;

}  // namespace

void PassController::Describe(Base::TypeBuilder<PassController>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates).Message("Pass", &PassController::Pass);
    type.For(Audience::Templates)
        .Field("GameController", &PassController::GameController)
        .Field("CardController", &PassController::CardController)
        .Field("HumanHand", &PassController::HumanHand)
        .Field("PlayerHands", &PassController::PlayerHands)
        .Field("Holders", &PassController::Holders)
        .Field("PassHelpText", &PassController::PassHelpText)
        .Field("PassButton", &PassController::PassButton)
        .Field("HintButton", &PassController::HintButton)
        .Field("AvatarDimColor", &PassController::AvatarDimColor)
        .Field("SelectPassCard", &PassController::SelectPassCard)
        .Field("ReleaseCard", &PassController::ReleaseCard)
        .Field("DonePassing", &PassController::DonePassing);
}

void PassController::Start() {
    auto& center = Zarel::Util::NotificationCenter::DefaultCenter();
    center.AddObserver(this, &PassController::PassBegin, HeartsGame::PassBeginNotification);
    center.AddObserver(this, &PassController::PlayersPassed, HeartsGame::PlayersPassedNotification);
    center.AddObserver(this, &PassController::ResumeGame, HeartsGame::GameResumedNotification);
    center.AddObserver(this, &PassController::GameUnpaused, PauseMenuController::GameUnpausedNotification);
    for (const auto& holder : Holders)
        holder->CardReleased += {this, &PassController::CardReleased};
    runner = Ui::GetActionRunner(*this);
}

void PassController::PassBegin() {
    HumanHand->CardDiscarded = {this, &PassController::CardDiscarded};

    const HeartsGame& game = *GameController->Game;
    const GameRules::PassingStyle direction = game.Rules.GetPassDirection(game.HandNumber);
    PassHelpText->SetText(fmt::format("Drag up 3 cards to pass {}", GetDirectionString(direction)));
    const auto label = PassButton->Object().GetComponentInChildren<Ui::TextBox>(Motor::Inactive::Include);
    label->SetText(fmt::format("Pass {}", GetDirectionArrowString(direction)));

    const auto appear = Ui::Together();
    for (const auto& holder : Holders)
        appear->And(Ui::Fade(holder->Object(), PassFadeSeconds, 0, 1));
    appear->And(Ui::Fade(PassHelpText->Object(), PassFadeSeconds, 0, 1));
    appear->And(Ui::Lazy([this] { return DimAvatars(Receiver(), "Dim"); }));
    GameController->GameRunner().AddAction({this, &PassController::ShowHolders});
    GameController->GameRunner().AddAction(appear);
}

void PassController::ShowHolders() {
    for (const auto& holder : Holders) {
        holder->Object().SetActive(true);
        holder->GetTransform().SetLocalPosition({});
    }
    PassHelpText->Object().SetActive(true);
    HintButton->SetActive(true);
}

void PassController::CardDiscarded(CardView& card) {
    if (Motor::SceneObject& button = PassButton->Object(); !button.ActiveSelf()) {
        PassHelpText->Object().SetActive(false);
        button.SetActive(true);
        PassButton->SetDisabled(true);
        Ui::FadeTo(button, 0, DisabledOpacity)->Finish();
    }
    Motor::Audio::PlayOneShot(SelectPassCard);
    NearestEmptyHolder(card).TakeCard(card);
    if (std::ranges::none_of(Holders, [](const auto& holder) { return holder->Empty(); }))
        SetReadyToPass(true);
}

void PassController::CardReleased(PassCardHolder&, CardView& card) {
    Motor::Audio::PlayOneShot(ReleaseCard);
    SetReadyToPass(false);
    card.SetLocation(HumanHand);
}

void PassController::SetReadyToPass(bool ready) {
    PassButton->SetDisabled(!ready);
    GameController->GameRunner().AddAction(Ui::FadeTo(PassButton->Object(), 0, ready ? 1 : DisabledOpacity));
    HumanHand->InputHandler()->InputEnabled = !ready;
}

PassCardHolder& PassController::NearestEmptyHolder(const CardView& card) const {
    return *std::ranges::min(Holders, {}, [&card](const auto& holder) {
        const Motor::Vector3 apart = holder->GetTransform().Position() - card.GetTransform().Position();
        return std::pair(!holder->Empty(), glm::dot(apart, apart));
    });
}

void PassController::Pass() {
    CardList cards;
    for (const auto& holder : Holders)
        cards.Add(holder->HeldCard->Card);
    GameController->Human->UserPasses(std::move(cards));
}

void PassController::PlayersPassed() {
    PassButton->Object().SetActive(false);
    // Among them the cards passed to the player, which are turned up as the holders arrive.
    CardController->GetComponent<Theme>()->WarmFaces(GameController->Human->Hand, PlayerHands[0]->GetTransform());
    Motor::Audio::PlayOneShot(DonePassing);

    const Motor::Vector3 toReceiver =
        PlayerHands[Receiver()]->GetTransform().Position() - Holders[Holders.size() / 2]->GetTransform().Position();
    const auto flight = Ui::Together();
    for (const auto& holder : Holders)
        flight->And(Ui::MoveBy(holder->GetTransform(), HolderFlightSeconds, 2.0f * toReceiver, Ui::Space::Local));

    Ui::ActionRunner& timeline = GameController->GameRunner();
    timeline.AddAction(flight);
    timeline.AddAction([this] {
        for (const auto& holder : Holders) {
            holder->ReleaseCard(false);
            holder->Object().SetActive(false);
        }
    });
    timeline.AddAction({this, &PassController::ExchangeCards});
}

void PassController::ExchangeCards() {
    HumanHand->EnterAddPassCardsMode();
    for (int seat = 0; seat < SeatCount; ++seat) {
        for (const Card card : GameController->Game->Players[seat]->Hand) {
            CardView& view = *CardController->GetCardView(card);
            if (seat != 0 && seat != Receiver())
                Ui::FadeColorTo(*view.Back, 0, AvatarDimColor)->Finish();
            view.SetLocationWithoutAnimating(PlayerHands[seat]);
        }
    }
    HumanHand->EndAddPassCardsMode();
    HintButton->SetActive(false);
    GameController->GameRunner().AddAction(TintOpponents(Receiver(), Motor::Color::White, "UnDim"), Ui::Join::WithLast);
}

void PassController::ResumeGame() {
    const HeartsGame& game = *GameController->Game;
    CardController->GetComponent<Theme>()->WarmFaces(GameController->Human->Hand, PlayerHands[0]->GetTransform());
    for (int seat = 0; seat < SeatCount; ++seat)
        for (const Card card : game.Players[seat]->Hand)
            CardController->GetCardView(card, PlayerHands[seat], true);
    if (game.CurrentPhase == HeartsGame::Phase::Pass && !game.EveryoneHasPassed())
        PassBegin();
}

void PassController::GameUnpaused() {
    // Once everyone has passed the phase lingers, but a dimming then would never be undone.
    const HeartsGame& game = *GameController->Game;
    if (game.CurrentPhase == HeartsGame::Phase::Pass && !game.EveryoneHasPassed())
        runner->AddAction(DimAvatars(Receiver(), "InstantDim"));
}

int PassController::Receiver() const {
    const HeartsGame& game = *GameController->Game;
    return game.Rules.GetPlayerToPassTo(game.HandNumber, 0);
}

Ui::ActionPtr PassController::DimAvatars(int indexToIgnore, std::string trigger) const {
    for (int seat = 1; seat < SeatCount; ++seat)
        if (seat != indexToIgnore)
            GameController->Avatars[seat]->Object().SetActive(true);
    return TintOpponents(indexToIgnore, AvatarDimColor, std::move(trigger));
}

Ui::ActionPtr PassController::TintOpponents(int indexToIgnore, Motor::Color tint, std::string trigger) const {
    const auto fades = Ui::Together();
    for (int seat = 1; seat < SeatCount; ++seat) {
        if (seat == indexToIgnore)
            continue;
        const auto& avatar = GameController->Avatars[seat];
        fades->And(Ui::FadeColorTo(avatar->Object(), PassFadeSeconds, tint));
        for (const auto& view : PlayerHands[seat]->Cards())
            fades->And(Ui::FadeColorTo(*view->Back, PassFadeSeconds, tint));
        fades->And(Ui::Do([avatar, trigger] { avatar->MainAnimator->SetTrigger(trigger); }));
    }
    return fades;
}
