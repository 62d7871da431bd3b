#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "game/rules/Seats.h"
#include "ui/actions/IAction.h"

#include <array>
#include <vector>

class CardController;
class CardView;
class GameController;
class HumanPlayerHandLocation;
class PassCardHolder;
class PlayerHandLocation;

namespace Motor {
class AudioClip;
}
namespace Zarel::Ui {
class ActionRunner;
class Button;
class TextBox;
}  // namespace Zarel::Ui

/// The pass phase at the table: the player drops three cards into the holders and sends them off, while the two
/// opponents who will not get them are dimmed. It also rebuilds the hands of a resumed game, which the play controller
/// relies on, so it must start before that one.
class PassController final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<PassController>& type);

    Motor::Ref<::GameController> GameController;
    Motor::Ref<::CardController> CardController;
    Motor::Ref<HumanPlayerHandLocation> HumanHand;
    std::array<Motor::Ref<PlayerHandLocation>, SeatCount> PlayerHands;
    std::vector<Motor::Ref<PassCardHolder>> Holders;  ///< Each at the origin of a parent of its own.
    Motor::Ref<Zarel::Ui::TextBox> PassHelpText;
    Motor::Ref<Zarel::Ui::Button> PassButton;  ///< Its first text box is its label.
    Motor::Ref<Motor::SceneObject> HintButton;
    Motor::Color AvatarDimColor;
    std::shared_ptr<Motor::AudioClip> SelectPassCard;
    std::shared_ptr<Motor::AudioClip> ReleaseCard;
    std::shared_ptr<Motor::AudioClip> DonePassing;

    /// Hands the held cards to the game. Every holder must be full.
    void Pass();

private:
    void Start() override;

    void PassBegin();
    void ShowHolders();
    void CardDiscarded(CardView& card);
    void CardReleased(PassCardHolder& holder, CardView& card);
    void PlayersPassed();
    void ExchangeCards();
    void ResumeGame();
    void GameUnpaused();

    /// The seat that gets the player's cards.
    int Receiver() const;
    PassCardHolder& NearestEmptyHolder(const CardView& card) const;
    void SetReadyToPass(bool ready);

    Zarel::Ui::ActionPtr DimAvatars(int indexToIgnore, std::string trigger) const;
    Zarel::Ui::ActionPtr TintOpponents(int indexToIgnore, Motor::Color tint, std::string trigger) const;

    Motor::Ref<Zarel::Ui::ActionRunner> runner;  ///< Its own, not the game's.
};
