/*
 * Flies each card to the pile by turning, moving and scaling it at once. The flight is built
 * lazily, so the card's starting angle is read when the flight begins; the action then blends from
 * there to the nearest angle that looks the same.
 */
#include "game/table/locations/TakeTrickLocation.h"

#include "base/Reflection.h"
#include "engine/scene/Transform.h"
#include "ui/tweens/Tweens.h"

#include <cmath>

namespace Ui = Zarel::Ui;

namespace {

/// Of the angles at which a card turned to `target` looks the same, the first from below that lies within a right
/// angle of `start`; at exactly a right angle either way, the lower one.
float NearestLookalike(float start, float target) {
    // The search only climbs, so `start` must not lie below `target - 450`. From 350 to a target
    // of 10 it tries -350, -170, 10, 190 and 370, and stops there: a turn of 20 degrees instead of
    // 340.
    float end = target - 360;
    while (std::abs(start - end) > 90)
        end += 180;
    return end;
}

}  // namespace

void TakeTrickLocation::Describe(Base::TypeBuilder<TakeTrickLocation>& type) {
    type.Extends<SingleCardLocation>().Constructible(Base::Audience::Templates);
}

Ui::ActionPtr TakeTrickLocation::CreateTransformActionForCard(const Slot& slot, const Placement& target) const {
    const float angle = GetTransform().EulerAngles().z;
    // The lambda runs after this call has returned, so `target` is captured by copy. Its rotation
    // goes unused: the turn comes from the pile's own z.
    const auto flight = [&card = slot.View.GetTransform(), target, angle, time = slot.Context.AnimationTime] {
        return Ui::Together({std::make_shared<CardRotateAction>(card, time, angle),
                             Ui::MoveTo(card, time, target.Position, Ui::Space::World),
                             Ui::ScaleTo(card, time, target.Scale)});
    };
    return Ui::Lazy({&slot.View, flight});
}

// `startRotation` must stay declared before `endRotation`, whose initialiser reads it.
TakeTrickLocation::CardRotateAction::CardRotateAction(Motor::Transform& cardTransform, float duration,
                                                      float targetAngle)
    : DurationAction(duration), cardTransform(cardTransform), startRotation(cardTransform.EulerAngles().z),
      endRotation(NearestLookalike(startRotation, targetAngle)) {}

bool TakeTrickLocation::CardRotateAction::Update(float dt) {
    // Time advances first, so that `Turn` sees the new progress.
    const bool finished = DurationAction::Update(dt);
    Turn();
    return finished;
}

void TakeTrickLocation::CardRotateAction::Finish() {
    DurationAction::Finish();
    Turn();
}

void TakeTrickLocation::CardRotateAction::Turn() {
    // The card may be destroyed in mid-flight.
    if (!cardTransform)
        return;
    // Read afresh each time, so that only z is overwritten.
    Motor::Vector3 angles = cardTransform->EulerAngles();
    angles.z = Motor::Lerp(startRotation, endRotation, Progress());
    cardTransform->SetEulerAngles(angles);
}
