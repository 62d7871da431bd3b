/*
 * Finds the control for a touch by casting a ray through `Camera3D`, once the tests of drawing
 * order and rectangle have let the touch pass.
 */
#include "ui/layout/Size3D.h"

#include "base/Reflection.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "ui/controls/Control.h"

namespace Zarel::Ui {

void Size3D::Describe(Base::TypeBuilder<Size3D>& type) {
    using Base::Audience;
    type.Extends<SizeBehavior>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console).Field("Camera3D", &Size3D::Camera3D);
}

Motor::Ref<Control> Size3D::HitTest(const BrisvaleTouch& touch, LayerInfo& best) const {
    const auto renderer = GetComponent<Motor::Renderer>();
    // Without a renderer the node stands at `best` itself: the order test is skipped, and a hit
    // leaves `best` as it was.
    const LayerInfo place = renderer ? GetLayerInfo(*renderer) : best;
    const Motor::Vector2 local = touch.GetPositionInObject(Object());
    if ((renderer && place <= best) || !Contains(local))
        return nullptr;

    const Motor::Vector2 onScreen = Camera3D->WorldToScreenPoint(GetTransform().TransformPoint({local, 0}));
    const auto hit = Motor::Physics::Raycast(Camera3D->ScreenPointToRay(onScreen));
    auto control = hit ? hit->Collider->GetComponent<Control>() : nullptr;
    // A ray that meets no control leaves `best` alone, so later nodes behind this one can still
    // win.
    if (control)
        best = place;
    return control;
}

}  // namespace Zarel::Ui
