#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "ui/actions/IAction.h"

#include <memory>
#include <vector>

class IGameTable;
class Player;

namespace Motor {
class Animator;
class AudioClip;
class Sprite;
class SpriteRenderer;
class Template;
}  // namespace Motor

namespace Zarel::Ui {
class TextBox;
class WaitUntilSignaledAction;
}  // namespace Zarel::Ui

namespace Zarel::Util {
class Notification;
}

/// A seat's picture, name and scores, and its reactions to the game. These run on its own runner, beside the game's.
/// The templates are `table/Avatar` and `table/HumanAvatar`.
class AvatarController final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<AvatarController>& type);

    /// Shared by all avatars; none at first.
    static std::shared_ptr<Motor::AudioClip>& WolfSound();
    static std::shared_ptr<Motor::AudioClip>& GlowSound();

    Motor::Ref<IGameTable> GameController;
    Motor::Ref<Motor::SpriteRenderer> Avatar;
    Motor::Ref<Zarel::Ui::TextBox> Name;
    Motor::Ref<Zarel::Ui::TextBox> Points;
    Motor::Ref<Zarel::Ui::TextBox> TotalPoints;
    Motor::Ref<Zarel::Ui::TextBox> TookPointsText;
    Motor::Ref<Motor::SceneObject> Overlay;          ///< Carries `TotalPoints`.
    Motor::Ref<Motor::SceneObject> PointsContainer;  ///< Carries `Points`. Hearts fly into it and out of it.
    Motor::Ref<Motor::Animator> MainAnimator;
    Motor::Ref<Motor::Animator> PointsAnimator;
    std::vector<std::shared_ptr<Motor::Sprite>> AvatarImages;  ///< By `Player::Avatar`.
    std::shared_ptr<Motor::Template> HeartParticleTemplate;
    std::shared_ptr<Motor::Template> ShootTheMoonTemplate;
    float HeartsAngleMin = 0;  ///< In degrees.
    float HeartsAngleMax = 360;
    Motor::Ref<::Player> Player;

    /// Mirrors the overlay and the points for a seat on the right. The texts stay readable.
    void Flip();

    /// After the last trick of a hand this also makes the table pause.
    void TakeTrick(int points, bool containsQueenOfSpades, bool containsJackOfDiamonds);
    void TakePoints(int points, bool shootTheMoon);
    /// Is hit by another seat's moon shot.
    void TakeShootTheMoon(Motor::Vector3 startPosition);

private:
    void Start() override;

    void HandBegin();
    void GameResumed();
    void PlayerWillPlay(const Zarel::Util::Notification& notification);
    void PlayerPlays(const Zarel::Util::Notification& notification);
    void ShootTheMoon(const Zarel::Util::Notification& notification);

    // Events of the animations.
    void WolfAnimationDone();
    void PlayGlowSound();
    void ExpandClipArea();
    void ShrinkClipArea();

    void ShowHeartsParticles(int points, bool shootTheMoon);
    void ResizeClipArea(float height);
    void QueueHandScore();
    void QueueTurn(const Zarel::Util::Notification& notification, bool lit);

    std::shared_ptr<Zarel::Ui::WaitUntilSignaledAction> waitForShootTheMoon;
};
