/*
 * Works out each frame, from the scroller's current page, where the thumb stands and how tall it
 * is. The heights measured at the start are the base for this.
 */
#include "game/menus/views/VScrollbar.h"

#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "ui/layout/SizeBehavior.h"
#include "ui/scrolling/ScrollController.h"

#include <algorithm>

void VScrollbar::Describe(Base::TypeBuilder<VScrollbar>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console).Field("Scroller", &VScrollbar::Scroller);
}

void VScrollbar::Start() {
    // The search begins at the parent, or it would find the thumb's own node.
    viewHeight = Object().Parent()->GetComponentInParent<Zarel::Ui::SizeBehavior>()->Size().y;
    currentHeight = GetComponent<Zarel::Ui::SizeBehavior>()->Size().y;
    mySize = GetComponent<IResizable>();
}

void VScrollbar::Update() {
    const float page = Scroller->CurrentPageY();
    const auto lastPage = static_cast<float>(Scroller->PageCountY() - 1);
    const float overscroll = std::max({0.0f, -page, page - lastPage});

    // The content counts as the view and one unit for each further page.
    const float contentHeight = viewHeight + lastPage + overscroll;
    // With a view of 4 and five pages the content is 8. On page 0 the middle is 0.25, so y is 1,
    // and the thumb, 2 tall, touches the top of the view.
    const float middle = (std::max(page, 0.0f) + viewHeight / 2) / contentHeight;
    GetTransform().SetLocalPosition({0, viewHeight * (0.5f - middle), 0});

    // Resize takes a difference, so the last height is kept, and an unchanged one causes no call.
    if (const float height = viewHeight * viewHeight / contentHeight; height != currentHeight)
        mySize->Resize({0, height - std::exchange(currentHeight, height)}, {});
}
