/*
 * Calculates the screen rectangle by asking up the hierarchy. ScreenRect uses ParentRect, which
 * calls ScreenRect on the next one above, until a canvas or the top answers with the whole screen.
 * Nothing is cached, so each call repeats the walk.
 */
#include "engine/canvas/RectTransform.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/core/Screen.h"
#include "engine/scene/SceneObject.h"

namespace Motor {

Rect RectTransform::ScreenRect() const {
    if (GetComponent<Canvas>())
        return Rect::FromCorners({}, Screen::Size());

    const Ref<SceneObject> parent = Object().Parent();
    if (const auto group = parent ? parent->GetComponent<LayoutGroup>() : nullptr; group && group->Enabled()) {
        if (const auto place = group->PlaceOf(Object(), ParentRect()))
            return *place;
    }
    const Rect anchors = AnchorRect();
    // With both anchors at (400, 300), no offset, a centred pivot and a `SizeDelta` of 100, the
    // rectangle runs from (350, 250) to (450, 350).
    const Vector2 corner = anchors.Min() + AnchoredPosition - Pivot * SizeDelta;
    return Rect::FromCorners(corner, corner + anchors.Size() + SizeDelta);
}

void RectTransform::SetSize(Vector2 size) {
    SizeDelta = size - AnchorRect().Size();
}

Rect RectTransform::ParentRect() const {
    const Ref<SceneObject> parent = Object().Parent();
    const auto above = parent ? parent->GetComponentInParent<RectTransform>() : nullptr;
    return above ? above->ScreenRect() : Rect::FromCorners({}, Screen::Size());
}

Rect RectTransform::AnchorRect() const {
    const Rect parent = ParentRect();
    return Rect::FromCorners(parent.Min() + AnchorMin * parent.Size(), parent.Min() + AnchorMax * parent.Size());
}

}  // namespace Motor
