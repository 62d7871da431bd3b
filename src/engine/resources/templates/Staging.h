#pragma once

#include "engine/scene/Scene.h"

namespace Motor {

/// Lets `build` fill a new object where no callback can run, then puts it under `parent`. If `build` raises, the scene
/// never sees the object.
SceneObject& BuildBackstage(const Ref<SceneObject>& parent, auto build) {
    SceneObject& root = SceneObject::Create({}, Scene::Instance().Backstage());
    try {
        build(root);
    } catch (...) {
        root.Destroy();
        throw;
    }
    root.SetParent(parent, Keep::Local);
    return root;
}

}  // namespace Motor
