/*
 * Hands the touches on a card unchanged to the `CardController`, which finds the card and its
 * location by itself; the reference must be set before the first touch, as `MakeTouchable` does
 * when it adds the control.
 */
#include "game/table/input/CardInput.h"

#include "base/Reflection.h"
#include "game/table/cards/CardController.h"

using Zarel::Ui::BrisvaleTouch;

void CardInput::Describe(Base::TypeBuilder<CardInput>& type) {
    type.Extends<Control>();
    type.For(Base::Audience::Console).Field("CardController", &CardInput::CardController);
}

bool CardInput::TouchBegan(const BrisvaleTouch& touch) {
    return CardController->TouchBegan(touch);
}

bool CardInput::TouchMoved(const BrisvaleTouch& touch) {
    return CardController->TouchMoved(touch);
}

bool CardInput::TouchCanceled(const BrisvaleTouch& touch) {
    return CardController->TouchCanceled(touch);
}

bool CardInput::TouchEnded(const BrisvaleTouch& touch) {
    return CardController->TouchEnded(touch);
}
