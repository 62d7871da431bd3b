/*
 * Sets the active state of an object once, on creation, from a field that templates and the
 * console can set.
 */
#include "ui/util/DisableObjectForPlatform.h"

#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"

namespace Zarel::Ui {

void DisableObjectForPlatform::Describe(Base::TypeBuilder<DisableObjectForPlatform>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("DisableForAndroid", &DisableObjectForPlatform::DisableForAndroid)
        .Field("DisableForiOS", &DisableObjectForPlatform::DisableForiOS)
        .Field("DisableForOther", &DisableObjectForPlatform::DisableForOther);
}

void DisableObjectForPlatform::OnCreate() {
    // Works both ways: false calls `SetActive(true)`. Changing the field after creation does
    // nothing.
    Object().SetActive(!DisableForAndroid);
}

}  // namespace Zarel::Ui
