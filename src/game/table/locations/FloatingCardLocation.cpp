/*
 * Replaces the card's transform action with an empty one, so that laying out never pulls a dragged
 * card away from the finger.
 */
#include "game/table/locations/FloatingCardLocation.h"

#include "base/Reflection.h"
#include "ui/actions/RunnableAction.h"

void FloatingCardLocation::Describe(Base::TypeBuilder<FloatingCardLocation>& type) {
    type.Extends<CardLocation>().Constructible(Base::Audience::Templates);
}

// Only the transform part is overridden; a wait of no length takes its place.
Zarel::Ui::ActionPtr FloatingCardLocation::CreateTransformActionForCard(const Slot&, const Placement&) const {
    return Zarel::Ui::Wait(0);
}
