/*
 * Puts each card at this object's own position and rotation, and lets `Easing` decide whether the
 * base class's easing is applied to the moves.
 */
#include "game/table/locations/SingleCardLocation.h"

#include "base/Reflection.h"
#include "engine/scene/Transform.h"

namespace Ui = Zarel::Ui;

void SingleCardLocation::Describe(Base::TypeBuilder<SingleCardLocation>& type) {
    using Base::Audience;
    type.Extends<CardLocation>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("FrontFacing", &SingleCardLocation::FrontFacing)
        .Field("Easing", &SingleCardLocation::Easing);
}

Ui::ActionPtr SingleCardLocation::EaseMoveActions(Ui::DurationActionPtr moveActions) const {
    // Off, the moves go back unwrapped. `TakeTrickLocation` depends on this, because its lazy
    // flight would take no time when eased.
    return Easing ? CardLocation::EaseMoveActions(moveActions) : moveActions;
}

Motor::Vector3 SingleCardLocation::GetPositionForCard(const Slot&) const {
    return GetTransform().Position();
}

Motor::Quaternion SingleCardLocation::GetRotationForCard(const Slot&) const {
    return GetTransform().Rotation();
}
