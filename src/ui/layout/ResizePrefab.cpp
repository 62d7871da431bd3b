/*
 * Passes the layout node beside it, if there is one, to the parent's node for a single layout at
 * the start; without a parent node nothing happens.
 */
#include "ui/layout/ResizePrefab.h"

#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "ui/layout/SizeBehavior.h"

namespace Zarel::Ui {

void ResizePrefab::Describe(Base::TypeBuilder<ResizePrefab>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
}

void ResizePrefab::Start() {
    if (const auto parent = Object().Parent())
        if (const auto node = parent->GetComponent<SizeBehavior>())
            node->ResizeChild(GetComponent<SizeBehavior>());
}

}  // namespace Zarel::Ui
