#include "ui/touch/TouchEventListener.h"

#include "base/Reflection.h"

namespace Zarel::Ui {

void TouchEventListener::Describe(Base::TypeBuilder<TouchEventListener>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("AutomaticallyHandleTouchBegan", &TouchEventListener::AutomaticallyHandleTouchBegan)
        .Field("IgnoreHandledEvent", &TouchEventListener::IgnoreHandledEvent);
}

void TouchEventListener::OnEnable() {
    TouchDispatcher::TouchOccurred() += {this, &TouchEventListener::TouchOccurred};
}

void TouchEventListener::OnDisable() {
    TouchDispatcher::TouchOccurred() -= {this, &TouchEventListener::TouchOccurred};
}

void TouchEventListener::TouchOccurred(TouchDispatcher& /*sender*/, TouchDispatcher::TouchOccurredEventArgs& args) {
    if (!(IgnoreHandledEvent && args.Handled) && Respond(args.TouchEvent, args.Touches))
        args.Handled = true;
}

}  // namespace Zarel::Ui
