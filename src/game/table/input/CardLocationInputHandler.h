#pragma once

#include "engine/scene/Component.h"

class CardController;
class CardView;

namespace Zarel::Ui {
class BrisvaleTouch;
}

/// Hears the touches that begin on a card of the location on its object.
class CardLocationInputHandler : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<CardLocationInputHandler>& type);

    bool InputEnabled = true;

    virtual void TouchBegan(CardController& controller, const Zarel::Ui::BrisvaleTouch& touch, CardView& view) = 0;
    virtual void TouchMoved(CardController&, const Zarel::Ui::BrisvaleTouch&) {}
    virtual void TouchCanceled(CardController&, const Zarel::Ui::BrisvaleTouch&) {}
    virtual void TouchEnded(CardController&, const Zarel::Ui::BrisvaleTouch&) {}
};
