#include "ui/touch/TouchResponder.h"

#include "ui/touch/TouchDispatcher.h"

#include <algorithm>

namespace Zarel::Ui {

using enum Motor::TouchPhase;

bool TouchResponder::Respond(const TouchEvent& event, TouchList touches) {
    bool handled = OfferAll(event.Phase, touches);

    // The end of the last touch may never have come here, if a listener consumed it.
    if (event.Phase == Began && !touches.empty() && !event.Dispatcher.TouchIsValid(singleTouch.get()))
        singleTouch = touches.front();

    if (const auto followed = singleTouch; !handled && followed && followed->Phase() == event.Phase)
        handled = OfferOne(*followed);

    const bool over = event.Phase == Ended || event.Phase == Canceled || (event.Phase == Began && !handled);
    if (over && std::ranges::count(touches, singleTouch) > 0)
        singleTouch.reset();
    return handled;
}

bool TouchResponder::OfferAll(Motor::TouchPhase phase, TouchList touches) {
    switch (phase) {
    case Began: return TouchesBegan(touches);
    case Moved: return TouchesMoved(touches);
    case Ended: return TouchesEnded(touches);
    case Canceled: return TouchesCanceled(touches);
    default: return false;
    }
}

bool TouchResponder::OfferOne(const BrisvaleTouch& touch) {
    switch (touch.Phase()) {
    case Began: return TouchBegan(touch);
    case Moved: return TouchMoved(touch);
    case Ended: return TouchEnded(touch);
    case Canceled: return TouchCanceled(touch);
    default: return false;
    }
}

}  // namespace Zarel::Ui
