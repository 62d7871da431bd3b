/*
 * Turns the game's notifications into animations, sounds and score texts for one seat. What
 * concerns the seat alone is queued on the avatar's own runner, and what play has to wait for goes
 * on the table's game runner. A moon shot uses both: the shooter blocks the game runner with a
 * wait, its wolf animation ends in `WolfAnimationDone`, and the queues of the seats that are hit
 * then give the signal. Since texts change in queued actions, it matters whether a score is read
 * when queueing or when running.
 */
#include "game/table/AvatarController.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Warming.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/players/Player.h"
#include "game/records/Settings.h"
#include "game/rules/HeartsGame.h"
#include "game/table/HeartParticles.h"
#include "game/table/IGameTable.h"
#include "game/table/ShootTheMoonController.h"
#include "ui/actions/Actions.h"
#include "ui/actions/WaitUntilSignaledAction.h"
#include "ui/layout/SizeBehavior.h"
#include "ui/text/TextBox.h"
#include "ui/util/AudioUtil.h"

namespace Ui = Zarel::Ui;
using Zarel::Util::Notification;
using Zarel::Util::AudioUtil::Play2DClip;

namespace {

struct AvatarSounds {
    std::shared_ptr<Motor::AudioClip> Wolf;
    std::shared_ptr<Motor::AudioClip> Glow;
};

// Waited for twice in `TakeTrick`, so a blink lasts at least half a second.
constexpr float HalfBlinkSeconds = 0.25f;
constexpr float ClipAreaGrowth = 6;

// The action keeps the pointer and not a copy of the name, so pass a literal or something else
// that outlives the queue.
Base::Action Triggering(Motor::Animator& animator, const char* trigger) {
    return {&animator, [&animator, trigger] { animator.SetTrigger(trigger); }};
}

}  // namespace

void AvatarController::Describe(Base::TypeBuilder<AvatarController>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.Message("WolfAnimationDone", &AvatarController::WolfAnimationDone)
        .Message("PlayGlowSound", &AvatarController::PlayGlowSound)
        .Message("ExpandClipArea", &AvatarController::ExpandClipArea)
        .Message("ShrinkClipArea", &AvatarController::ShrinkClipArea);
    type.For(Audience::Templates | Audience::Console)
        .Field("GameController", &AvatarController::GameController)
        .Field("Avatar", &AvatarController::Avatar)
        .Field("Name", &AvatarController::Name)
        .Field("Points", &AvatarController::Points)
        .Field("TotalPoints", &AvatarController::TotalPoints)
        .Field("TookPointsText", &AvatarController::TookPointsText)
        .Field("Overlay", &AvatarController::Overlay)
        .Field("PointsContainer", &AvatarController::PointsContainer)
        .Field("MainAnimator", &AvatarController::MainAnimator)
        .Field("PointsAnimator", &AvatarController::PointsAnimator)
        .Field("AvatarImages", &AvatarController::AvatarImages)
        .Field("HeartParticleTemplate", &AvatarController::HeartParticleTemplate)
        .Field("ShootTheMoonTemplate", &AvatarController::ShootTheMoonTemplate)
        .Field("HeartsAngleMin", &AvatarController::HeartsAngleMin)
        .Field("HeartsAngleMax", &AvatarController::HeartsAngleMax);
}

// Returned by reference so that `Initialize` can assign the clip.
std::shared_ptr<Motor::AudioClip>& AvatarController::WolfSound() {
    return Base::Services::Get<AvatarSounds>().Wolf;
}

std::shared_ptr<Motor::AudioClip>& AvatarController::GlowSound() {
    return Base::Services::Get<AvatarSounds>().Glow;
}

void AvatarController::Start() {
    auto& center = Zarel::Util::NotificationCenter::DefaultCenter();
    center.AddObserver(this, &AvatarController::HandBegin, HeartsGame::HandBeginNotification);
    center.AddObserver(this, &AvatarController::GameResumed, HeartsGame::GameResumedNotification);
    center.AddObserver(this, &AvatarController::PlayerWillPlay, HeartsGame::PlayerWillPlayNotification);
    center.AddObserver(this, &AvatarController::PlayerPlays, HeartsGame::PlayerPlaysNotification);
    center.AddObserver(this, &AvatarController::ShootTheMoon, HeartsGame::ShootTheMoonNotification);
    // One wait serves all of this avatar's moon shots; `ShootTheMoon` clears its signal before
    // each use.
    waitForShootTheMoon = std::make_shared<Ui::WaitUntilSignaledAction>(nullptr, nullptr, "Skip");
    Motor::Warm(Object());
}

void AvatarController::Flip() {
    const Motor::Vector3 mirror(-1, 1, 1);
    for (Motor::Transform* moved : {&Overlay->GetTransform(), &PointsContainer->GetTransform()})
        moved->SetLocalPosition(moved->LocalPosition() * mirror);
    // `TotalPoints` sits inside the overlay and would be mirrored with it. Turning it as well
    // cancels that out, as -1 times -1 is 1. `Points` needs no such step, because its container is
    // moved but not turned.
    for (Motor::Transform* turned : {&Overlay->GetTransform(), &TotalPoints->GetTransform()})
        turned->SetLocalScale(turned->LocalScale() * mirror);
}

void AvatarController::HandBegin() {
    // After a skip the last hand's points may still be on their way, and must not arrive in this one.
    Ui::GetActionRunner(*this).FinishToNextBreakPoint();
    Points->SetText("0");
    TotalPoints->SetText(std::to_string(Player->TotalScore));
}

void AvatarController::GameResumed() {
    Points->SetText(std::to_string(Player->HandScore));
    TotalPoints->SetText(std::to_string(Player->TotalScore));
    const HeartsGame& game = GameController->CurrentGame();
    // The phase is tested too, so that a game resumed outside of play lights no seat.
    MainAnimator->SetBool("Turn", game.CurrentPhase == HeartsGame::Phase::Play && Player == &game.CurrentPlayer());
}

void AvatarController::PlayerWillPlay(const Notification& notification) {
    QueueTurn(notification, true);
}

void AvatarController::PlayerPlays(const Notification& notification) {
    QueueTurn(notification, false);
}

// The rules run ahead of the screen: lit at once, a seat would give a trick away before its last card had landed.
void AvatarController::QueueTurn(const Notification& notification, bool lit) {
    // All avatars observe the same notification, and each acts only on that of its own player.
    if (Player == &HeartsGame::PlayerOf(notification))
        GameController->GameRunner().AddAction({this, [this, lit] { MainAnimator->SetBool("Turn", lit); }});
}

// Queues the whole reaction in order: blink on, a wait, the special cards, the points, a second
// wait, blink off. `TakePoints` adds to the same runner, which is why its steps fall between the
// two waits.
void AvatarController::TakeTrick(int points, bool containsQueenOfSpades, bool containsJackOfDiamonds) {
    Ui::ActionRunner& runner = Ui::GetActionRunner(*this);
    runner.AddAction([this] { MainAnimator->SetBool("Blink", true); });
    runner.AddWait(HalfBlinkSeconds);
    if (containsQueenOfSpades && Settings::Animation())
        runner.AddAction(Triggering(*MainAnimator, "TakeQueenOfSpades"));
    if (containsJackOfDiamonds && Settings::Animation())
        runner.AddAction(Triggering(*MainAnimator, "TakeJackOfDiamonds"));
    TakePoints(points, false);
    runner.AddWait(HalfBlinkSeconds);
    runner.AddAction([this] { MainAnimator->SetBool("Blink", false); });

    // An empty hand marks the last trick. The wait goes on the game's runner and so holds up the
    // table, not just this seat. A trick without points that contains the jack of diamonds still
    // gets the longer 1.5 seconds.
    if (Player->Hand.Empty())
        GameController->GameRunner().AddWait(points > 0 || containsJackOfDiamonds ? 1.5f : 0.5f);
}

void AvatarController::TakePoints(int points, bool shootTheMoon) {
    // Zero or fewer points queue nothing at all, not even a new score text.
    if (points <= 0)
        return;
    // Without animation only the score text changes. With it, a trick's hearts are queued ahead of
    // the `TakePoints` trigger, and those of a moon shot after it.
    if (Settings::Animation()) {
        TookPointsText->SetText(std::to_string(points));
        if (!shootTheMoon)
            ShowHeartsParticles(points, false);
        Ui::AddAction(*this, Triggering(*PointsAnimator, "TakePoints"));
        if (shootTheMoon)
            ShowHeartsParticles(points, true);
    }
    QueueHandScore();
}

void AvatarController::ShowHeartsParticles(int points, bool shootTheMoon) {
    const HeartParticles hearts{HeartParticleTemplate, *PointsContainer, HeartsAngleMin, HeartsAngleMax};
    // Queued and not shown at once, so that the hearts keep their place around the trigger in
    // `TakePoints`.
    Ui::AddAction(*this, shootTheMoon ? hearts.Burst(points) : hearts.Gather(points));
}

void AvatarController::QueueHandScore() {
    // The score is captured now, because the rules run ahead of the screen. If the player has 5
    // points now and 9 by the time the action runs, this step still shows 5.
    Ui::AddAction(*this, [this, score = Player->HandScore] { Points->SetText(std::to_string(score)); });
}

void AvatarController::ShootTheMoon(const Notification& notification) {
    // Tested before the player is compared, so that without animation every seat brings its score
    // up to date, not just the shooter's.
    if (!Settings::Animation())
        return QueueHandScore();
    if (Player != &HeartsGame::PlayerOf(notification))
        return;

    const auto howl = [this] {
        MainAnimator->SetTrigger("ShootTheMoon");
        Play2DClip(WolfSound());
    };
    // Has to be cleared before the wait is queued. The signal left from an earlier moon shot would
    // otherwise let the game go on at once.
    waitForShootTheMoon->Signaled = false;
    GameController->GameRunner().AddAction(Base::Action(this, howl));
    GameController->GameRunner().AddAction(waitForShootTheMoon);
}

// Fires at every other seat, starting from the whole avatar for the human player and from the
// points container for an opponent. Each seat that is hit queues its own signal behind its shot,
// and the first to get there releases the game; further signals change nothing.
void AvatarController::WolfAnimationDone() {
    const Motor::Vector3 start = (Player->IsHuman() ? Object() : *PointsContainer).GetTransform().Position();
    for (int seat = 0; seat < SeatCount; ++seat) {
        AvatarController& other = GameController->AvatarAt(seat);
        if (&other == this)
            continue;
        other.TakeShootTheMoon(start);
        // The action holds its own share of the wait, so it does not depend on this avatar when it
        // runs.
        Ui::AddAction(other, [wait = waitForShootTheMoon] { wait->Signaled = true; });
    }
    // The points of skipped tricks may still be on their way.
    Ui::GetActionRunner(*this).FinishToNextBreakPoint();
    // Has to follow the finishing above, as a score action completed there would write its number
    // over the zero.
    Points->SetText("0");
}

// The shot and the new score wait for their turn on this seat's runner, behind the points of
// tricks still being shown. Here `HandScore` is read when the action runs, unlike in
// `QueueHandScore`. The start position is passed by value and stays fixed, while the target is
// looked up at launch.
void AvatarController::TakeShootTheMoon(Motor::Vector3 startPosition) {
    Ui::AddAction(*this, [this, startPosition] {
        Points->SetText(std::to_string(Player->HandScore));
        const auto shot = Motor::Instantiate(ShootTheMoonTemplate).GetComponent<ShootTheMoonController>();
        shot->Show(startPosition, PointsContainer->GetTransform().Position());
    });
    TakePoints(HeartsGame::PointsPerHand, true);
}

void AvatarController::PlayGlowSound() {
    Play2DClip(GlowSound());
}

void AvatarController::ExpandClipArea() {
    ResizeClipArea(ClipAreaGrowth);
}

void AvatarController::ShrinkClipArea() {
    ResizeClipArea(-ClipAreaGrowth);
}

// The height is a change and not a final size, so the two events have to come in pairs: two
// expansions and one shrinking would leave the area 6 too tall. An opponent's avatar needs a
// `SizeBehavior` among its children; the human player's is left alone.
void AvatarController::ResizeClipArea(float height) {
    if (!Player->IsHuman())
        Object().GetComponentInChildren<Ui::SizeBehavior>()->Resize({0, height}, {});
}
