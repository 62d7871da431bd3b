/*
 * Compares the camera's view with the root's design size once, at the start, and hands what is
 * missing on each axis to the root's resizable components, whose layout node passes it down the
 * tree.
 */
#include "ui/layout/ResizeRootUI.h"

#include "base/Reflection.h"
#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/SceneObject.h"
#include "ui/layout/SizeBehavior.h"

#include <algorithm>

namespace Zarel::Ui {

void ResizeRootUI::Describe(Base::TypeBuilder<ResizeRootUI>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console).Field("RootObject", &ResizeRootUI::RootObject);
}

void ResizeRootUI::Start() {
    const auto root = RootObject ? RootObject->GetComponent<SizeBehavior>() : nullptr;
    if (!root) {
        Motor::Log::Warning("No UI object attached, so no sizing will be done. To resize the UI, set Root Object to "
                            "something with a Size Behavior component.");
        return;
    }
    const Motor::Camera& camera = *GetComponent<Motor::Camera>();
    // An orthographic size is half the view's height: size 5 at aspect 1.5 shows 15 by 10, so a
    // root of 12 by 12 grows by 3 and 0.
    const float viewHeight = 2 * camera.OrthographicSize;
    const float dw = std::max(viewHeight * camera.Aspect() - root->LayoutSize.x, 0.0f);
    const float dh = std::max(viewHeight - root->LayoutSize.y, 0.0f);
    if (dw > 0 || dh > 0)
        SizeBehavior::ResizeAllComponents(*RootObject, dw, dh, {});
}

}  // namespace Zarel::Ui
