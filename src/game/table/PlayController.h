#pragma once

#include "engine/scene/Component.h"
#include "game/rules/Seats.h"

#include <array>
#include <memory>

class CardController;
class CardList;
class CardLocation;
class CardView;
class GameController;
class HumanPlayerHandLocation;
class PlayLocation;
class ScorecardController;

namespace Motor {
class AudioClip;
}
namespace Zarel::Util {
class Notification;
}

/// The play phase at the table: dims what the player may not play, flies each card to its place and each trick to its
/// taker, and ends a hand with the scorecard or the game with its result.
class PlayController final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<PlayController>& type);

    Motor::Ref<::GameController> GameController;
    Motor::Ref<::CardController> CardController;
    Motor::Ref<HumanPlayerHandLocation> HumanHand;
    std::array<Motor::Ref<PlayLocation>, SeatCount> PlayLocations;
    std::array<Motor::Ref<CardLocation>, SeatCount> TakeTrickLocations;
    Motor::Ref<ScorecardController> Scorecard;
    Motor::Ref<Motor::SceneObject> HintButton;
    std::shared_ptr<Motor::AudioClip> CardFlip;
    std::shared_ptr<Motor::AudioClip> CardLand;
    std::shared_ptr<Motor::AudioClip> BreakHearts;
    std::shared_ptr<Motor::AudioClip> TakeTrick;
    std::shared_ptr<Motor::AudioClip> TakePoints;
    std::shared_ptr<Motor::AudioClip> JackQueen;

private:
    using Notification = Zarel::Util::Notification;

    void Start() override;

    void PlayBegin();
    void PlayerWillPlay(const Notification& notification);
    void PlayerPlays(const Notification& notification);
    void TrickEnd(const Notification& notification);
    void HandEnd();
    void ResumeGame();
    void CardDiscarded(CardView& card);

    /// Each card of a trick lies on the one played before it.
    void SetPlayLayerOrders();
    void DimHumanCards();
    void EndHumanTurn();
    void CollectTrick(const CardList& trick, int takerSeat);
};
