#pragma once

#include "ui/touch/BrisvaleTouch.h"
#include "ui/touch/TouchEvent.h"

namespace Zarel::Ui {

/// Turns touch events into calls of a handler for each phase. Every handler answers whether it handled the touches.
///
/// The plural handler sees all the event's touches. If it declines, the singular one sees the one finger being
/// followed: the first of a beginning that either handler took, until it ends or is cancelled.
class TouchResponder {
protected:
    ~TouchResponder() = default;

    bool Respond(const TouchEvent& event, TouchList touches);

    virtual bool TouchesBegan(TouchList /*touches*/) { return false; }
    virtual bool TouchBegan(const BrisvaleTouch& /*touch*/) { return false; }
    virtual bool TouchesMoved(TouchList /*touches*/) { return false; }
    virtual bool TouchMoved(const BrisvaleTouch& /*touch*/) { return false; }
    virtual bool TouchesCanceled(TouchList /*touches*/) { return false; }
    virtual bool TouchCanceled(const BrisvaleTouch& /*touch*/) { return false; }
    virtual bool TouchesEnded(TouchList /*touches*/) { return false; }
    virtual bool TouchEnded(const BrisvaleTouch& /*touch*/) { return false; }

private:
    bool OfferAll(Motor::TouchPhase phase, TouchList touches);
    bool OfferOne(const BrisvaleTouch& touch);

    std::shared_ptr<BrisvaleTouch> singleTouch;
};

}  // namespace Zarel::Ui
