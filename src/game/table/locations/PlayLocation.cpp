/*
 * Lays a card in the trick at a random tilt, in one of two ways. Without flipCard the base's move
 * is used and eased as a whole; with it, a flight made here moves, turns and grows the card on
 * separate timings.
 */
#include "game/table/locations/PlayLocation.h"

#include "base/Reflection.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "ui/tweens/Tweens.h"

namespace Ui = Zarel::Ui;

void PlayLocation::Describe(Base::TypeBuilder<PlayLocation>& type) {
    using Base::Audience;
    type.Extends<SingleCardLocation>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("flipCard", &PlayLocation::flipCard)
        .Field("ScaleAmount", &PlayLocation::ScaleAmount);
}

Ui::ActionPtr PlayLocation::EaseMoveActions(Ui::DurationActionPtr moveActions) const {
    // The flight eases its own growing and moving, so easing it again here would distort both.
    return flipCard ? moveActions : Ui::EaseOut(moveActions);
}

Ui::ActionPtr PlayLocation::CreateTransformActionForCard(const Slot& slot, const Placement& target) const {
    if (!flipCard)
        return SingleCardLocation::CreateTransformActionForCard(slot, target);

    const auto flight = [&card = slot.View.GetTransform(), target, time = DefaultAnimationTime] {
        // For a time of 0.5, turning and growing start at 0.125 and last 0.375, so they end
        // together with the move.
        const float delay = time / 4;
        const auto turn = Ui::RotateTo(card, time - delay, target.Rotation, Ui::Space::World);
        const auto grow = Ui::EaseOut(Ui::ScaleTo(card, time - delay, target.Scale));
        const auto move = Ui::EaseOut(Ui::MoveTo(card, time, target.Position, Ui::Space::World));
        return Ui::Together({delay + turn, delay + grow, move});
    };
    return Ui::Lazy({&slot.View, flight});
}

Motor::Quaternion PlayLocation::GetRotationForCard(const Slot& slot) const {
    // Drawn around the card's present tilt: at 30 degrees the result lies between -60 and 120.
    // Every call draws anew, so the flight keeps the target it was given and does not ask again.
    const float tilt = slot.View.GetTransform().EulerAngles().z + Motor::Random::Range(-90.0f, 90.0f);
    return GetTransform().Rotation() * Motor::FromEuler(0, 0, tilt);
}
