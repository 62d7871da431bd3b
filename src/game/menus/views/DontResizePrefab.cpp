/*
 * Disables each ResizePrefab on and below its object at creation, inactive ones included, so that
 * none wakes up enabled when its object is activated later.
 */
#include "game/menus/views/DontResizePrefab.h"

#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "ui/layout/ResizePrefab.h"

void DontResizePrefab::Describe(Base::TypeBuilder<DontResizePrefab>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
}

void DontResizePrefab::OnCreate() {
    for (const auto& resizer : Object().GetComponentsInChildren<Zarel::Ui::ResizePrefab>(Motor::Inactive::Include))
        resizer->SetEnabled(false);
}
