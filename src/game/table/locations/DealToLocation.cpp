/*
 * Spreads the cards of a deal in a row around the object's own position and staggers their flights
 * by index. The layout asks for each card's place and action in turn, and both work from the
 * slot's index, so the order of the cards sets both who flies first and who lands where.
 */
#include "game/table/locations/DealToLocation.h"

#include "base/Reflection.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Transform.h"
#include "ui/actions/Actions.h"
#include "ui/actions/PlaySoundAction.h"

namespace Ui = Zarel::Ui;

void DealToLocation::Describe(Base::TypeBuilder<DealToLocation>& type) {
    using Base::Audience;
    type.Extends<SingleCardLocation>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("DealSound", &DealToLocation::DealSound)
        .Field("WaitBetweenCards", &DealToLocation::WaitBetweenCards)
        .Field("DealSize", &DealToLocation::DealSize);
}

// Hands the flight back as it came, so no easing is added here.
Ui::ActionPtr DealToLocation::EaseMoveActions(Ui::DurationActionPtr moveActions) const {
    return moveActions;
}

Ui::ActionPtr DealToLocation::CreateActionForCard(const Slot& slot, const Placement& target) const {
    // The card at index 0 leaves at once; with the default wait of 0.2 the one at index 3 starts
    // after 0.6, and its sound plays then too.
    const float turn = WaitBetweenCards * static_cast<float>(slot.Index);
    return turn + Ui::PlaySound(DealSound) + SingleCardLocation::CreateActionForCard(slot, target);
}

Motor::Vector3 DealToLocation::GetPositionForCard(const Slot& slot) const {
    // Integer division picks the middle card: of 13 cards, index 6 lands on the object itself, and
    // the ends lie 6/13 of DealSize to either side.
    const int fromMiddle = slot.Index - CardCount() / 2;
    const float share = static_cast<float>(fromMiddle) / static_cast<float>(CardCount());
    return GetTransform().Position() + Motor::Vector3(DealSize * share, 0);
}
