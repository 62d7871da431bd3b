/*
 * Shows or hides one section of a list and closes the gap. A change swaps the two buttons,
 * switches the target's object, shifts the sections with a higher `Index` by the target's height
 * and adjusts the scroller's extent. The scroller may be unset; the buttons, the target and a
 * parent object are needed.
 */
#include "ui/scrolling/CollapseController.h"

#include "base/Arithmetic.h"
#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "ui/scrolling/ScrollController.h"

namespace Zarel::Ui {

using Base::Audience;

void CollapsableGameObject::Describe(Base::TypeBuilder<CollapsableGameObject>& type) {
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console).Field("Height", &CollapsableGameObject::Height);
}

void CollapseController::Describe(Base::TypeBuilder<CollapseController>& type) {
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.Message("Collapse", &CollapseController::Collapse).Message("Expand", &CollapseController::Expand);
    type.For(Audience::Templates | Audience::Console)
        .Field("Index", &CollapseController::Index)
        .Field("CollapseButton", &CollapseController::CollapseButton)
        .Field("ExpandButton", &CollapseController::ExpandButton)
        .Field("Scroller", &CollapseController::Scroller)
        .Field("Target", &CollapseController::Target);
    type.For(Audience::Console)
        .Property("Collapsed", &CollapseController::Collapsed, &CollapseController::SetCollapsed);
}

void CollapseController::SetCollapsed(bool value) {
    // Repeating a state must do nothing, or the sections would shift twice.
    if (std::exchange(collapsed, value) == value)
        return;
    CollapseButton->SetActive(!collapsed);
    ExpandButton->SetActive(collapsed);
    Target->Object().SetActive(!collapsed);

    // For a height of 120, collapsing gives -120, and subtracting it lifts the later sections by
    // 120; expanding lowers them again.
    const float growth = collapsed ? -Target->Height : Target->Height;
    for (const auto& section : Object().Parent()->GetComponentsInChildren<CollapseController>())
        if (Motor::Transform& transform = section->GetTransform(); section->Index > Index)
            transform.SetPosition(transform.Position() - Motor::Vector3(0, growth, 0));

    if (Scroller) {
        Scroller->SetPageCountY(Base::WrappingAdd(Scroller->PageCountY(), Base::Round(growth)));
        // After a collapse the position may lie past the new end: at 300, with the count cut from
        // 350 to 230, it goes back to 230.
        Scroller->SetCurrentPageY(std::min(Scroller->CurrentPageY(), static_cast<float>(Scroller->PageCountY())));
    }
}

}  // namespace Zarel::Ui
