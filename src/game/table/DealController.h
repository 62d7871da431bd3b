#pragma once

#include "engine/scene/Component.h"
#include "game/rules/Seats.h"

#include <array>

class CardController;
class CardLocation;
class DealToLocation;
class GameController;
class PlayerHandLocation;

/// Shows the deal: the cards fly from the deck to the four seats, and the hands slide in from the edges.
class DealController final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<DealController>& type);

    Motor::Ref<::GameController> GameController;
    Motor::Ref<::CardController> CardController;
    Motor::Ref<CardLocation> DealFrom;
    std::array<Motor::Ref<DealToLocation>, SeatCount> DealTo;
    std::array<Motor::Ref<PlayerHandLocation>, SeatCount> Hands;

private:
    void Start() override;

    void CardsDealt();
    void FlyCardsToSeats();
    /// Whether the faces of the player's cards are drawn, so that they can be shown without holding a frame up.
    bool FacesDrawn() const;
    void PutCardsInHands();
    void SlideHandsIn();
};
