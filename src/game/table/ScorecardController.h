#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <vector>

class IGameTable;
class Player;

namespace Motor {
class Animator;
class AudioClip;
class SpriteRenderer;
}  // namespace Motor

namespace Zarel::Ui {
class TextBox;
}

/// The standings between two hands, lowest total first. Its object is inactive while it is not shown. The template is
/// `table/Scorecard`.
class ScorecardController final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<ScorecardController>& type);

    Motor::Ref<IGameTable> GameController;
    // One of each for every row, from the top.
    std::vector<Motor::Ref<Motor::Animator>> RowAnimators;
    std::vector<Motor::Ref<Zarel::Ui::TextBox>> Names;
    std::vector<Motor::Ref<Zarel::Ui::TextBox>> HandScores;
    std::vector<Motor::Ref<Zarel::Ui::TextBox>> TotalScores;

    Motor::Ref<Zarel::Ui::TextBox> HandsPlayed;
    Motor::Ref<Zarel::Ui::TextBox> GamePoints;
    Motor::Ref<Motor::SceneObject> Card;
    Motor::Ref<Motor::SceneObject> DarkOverlay;
    Motor::Ref<Motor::SpriteRenderer> QueenOfSpadesIcon;
    Motor::Ref<Motor::SpriteRenderer> JackOfDiamondsIcon;
    Motor::Ref<Motor::SpriteRenderer> ShootTheMoonIcon;
    std::shared_ptr<Motor::AudioClip> ShowSound;

    /// Fills the card in now, and queues its entrance on the game's runner.
    void Show();
    /// Queues its exit and then the next hand, once however often it is called. It answers the message of its name.
    void Hide();

private:
    void Start() override;

    void FillRow(std::size_t row, const Player& player);
    void Appear();
    void BeginNextHand();

    bool hiding = false;
};
