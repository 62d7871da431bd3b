#include "engine/RegisterTypes.h"

#include "base/Reflection.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"

namespace Motor {

void RegisterTypes() {
    auto& types = Base::TypeRegistry::Instance();
    types.Add<Vector2, Vector3, Vector4, Quaternion, Rect, Bounds, Color>();
    types.Add<SceneObject, Component, Transform>();

    RegisterAsset<Template>();
    RegisterAsset<TextAsset>();
}

}  // namespace Motor
