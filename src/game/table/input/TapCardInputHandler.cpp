/*
 * Passes the card of a new touch straight to the `Delegate`, which must be set; later events of
 * the touch are ignored.
 */
#include "game/table/input/TapCardInputHandler.h"

#include "base/Reflection.h"

void TapCardInputHandler::Describe(Base::TypeBuilder<TapCardInputHandler>& type) {
    type.Extends<CardLocationInputHandler>().Constructible(Base::Audience::Templates);
}

void TapCardInputHandler::TouchBegan(CardController&, const Zarel::Ui::BrisvaleTouch&, CardView& view) {
    Delegate->CardTapped(view);
}
