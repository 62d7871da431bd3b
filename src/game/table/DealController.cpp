#include "game/table/DealController.h"

#include "base/Reflection.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/players/HumanPlayer.h"
#include "game/players/Player.h"
#include "game/records/Settings.h"
#include "game/rules/HeartsGame.h"
#include "game/table/GameActionRunner.h"
#include "game/table/GameController.h"
#include "game/table/cards/CardController.h"
#include "game/table/cards/Theme.h"
#include "game/table/locations/DealToLocation.h"
#include "game/table/locations/MoveHandInAction.h"
#include "game/table/locations/PlayerHandLocation.h"
#include "ui/actions/Actions.h"
#include "ui/layout/SizeBehavior.h"

namespace {

namespace Ui = Zarel::Ui;

constexpr float SlideInSeconds = 0.5f;
constexpr float SlideInDistance = 2;
constexpr float SlideInWidening = 2;

/// The left and the top hand run against their axes.
constexpr std::array<float, SeatCount> DealDirections{1, -1, -1, 1};

}  // namespace

void DealController::Describe(Base::TypeBuilder<DealController>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates)
        .Field("GameController", &DealController::GameController)
        .Field("CardController", &DealController::CardController)
        .Field("DealFrom", &DealController::DealFrom)
        .Field("DealTo", &DealController::DealTo)
        .Field("Hands", &DealController::Hands);
}

void DealController::Start() {
    auto& center = Zarel::Util::NotificationCenter::DefaultCenter();
    center.AddObserver(this, &DealController::CardsDealt, HeartsGame::HandBeginNotification);
    for (int seat = 0; seat < SeatCount; ++seat)
        DealTo[seat]->DealSize = Hands[seat]->GetComponent<Ui::SizeBehavior>()->Size() * DealDirections[seat];
}

void DealController::CardsDealt() {
    // The player's cards are turned up as they reach the hand; the others only as they are passed or played.
    CardController->GetComponent<Theme>()->WarmFaces(GameController->Human->Hand, Hands[0]->GetTransform());
    Ui::ActionRunner& timeline = GameController->GameRunner();
    if (Settings::Animation())
        FlyCardsToSeats();
    else
        // Without the flight the cards land at once, and drawing their thirteen faces then would hold that frame up
        // for several. The deal waits for them instead, about as long, while the frames go on.
        GameController->GetComponent<GameActionRunner>()->AddHold(Ui::WaitUntil({this, &DealController::FacesDrawn}));
    timeline.AddAction({this, &DealController::PutCardsInHands});
    if (Settings::Animation())
        SlideHandsIn();
}

void DealController::FlyCardsToSeats() {
    const HeartsGame& game = *GameController->Game;
    CardLocation::BeginAnimationGroup();
    for (int dealt = 0; dealt < Card::CardsInDeck; ++dealt) {
        const int seat = dealt % SeatCount;
        const Card card = game.Players[seat]->Hand[dealt / SeatCount];
        CardController->GetCardView(card, DealFrom, true)->SetLocation(DealTo[seat]);
    }
    CardLocation::EndAnimationGroup(Ui::Join::AfterLast);
}

bool DealController::FacesDrawn() const {
    return CardController->GetComponent<Theme>()->WarmFaces(GameController->Human->Hand, Hands[0]->GetTransform());
}

void DealController::PutCardsInHands() {
    const CardLocation::PlacingTogether placing;
    for (int seat = 0; seat < SeatCount; ++seat)
        for (const Card card : GameController->Game->Players[seat]->Hand)
            CardController->GetCardView(card, Hands[seat], true)->SetLocationWithoutAnimating(Hands[seat]);
}

void DealController::SlideHandsIn() {
    const auto slides = Ui::Together();
    for (const auto& hand : Hands)
        slides->And(std::make_shared<MoveHandInAction>(SlideInSeconds, *hand, SlideInDistance, SlideInWidening));
    GameController->GameRunner().AddAction(slides);
}
