/*
 * Places its object by the scroller's page position, counted from an offset that is either given
 * or adopted once from where the object stood.
 */
#include "ui/scrolling/ScrollableGameObject.h"

#include "base/Reflection.h"
#include "engine/scene/Transform.h"
#include "ui/scrolling/ScrollController.h"

namespace Zarel::Ui {

void ScrollableGameObject::Describe(Base::TypeBuilder<ScrollableGameObject>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("OffsetAtStartIsZero", &ScrollableGameObject::OffsetAtStartIsZero)
        .Field("Offset", &ScrollableGameObject::offset);
}

void ScrollableGameObject::SetScrollLocation(ScrollController& scrollController, float x, float y) {
    AdoptPosition();  // A scroller that starts on a later page may be created before its content.
    // Later pages bring the object left and up: at page 1.5 with pages of 320 units, x is the
    // offset less 480.
    GetTransform().SetLocalPosition(
        {offset.x - scrollController.PageWidth() * x, offset.y + scrollController.PageHeight() * y, 0});
}

void ScrollableGameObject::Resize(Motor::Vector2 /*deltaSize*/, Motor::Vector2 deltaPosition) {
    if (OffsetAtStartIsZero)
        offset += deltaPosition;
}

void ScrollableGameObject::AdoptPosition() {
    // Done at most once, because after the first scroll the object's place includes the scrolling.
    if (!std::exchange(adopted, true) && OffsetAtStartIsZero)
        offset = GetTransform().LocalPosition();
}

}  // namespace Zarel::Ui
