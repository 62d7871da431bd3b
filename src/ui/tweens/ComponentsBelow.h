#pragma once

#include "engine/scene/SceneObject.h"

namespace Zarel::Ui {

/// The components of these kinds on and below the object, active or not: first all of the first kind, and so on. A
/// component of several kinds comes once for each.
template <class... Kinds>
std::vector<Motor::Ref<Motor::Component>> ComponentsBelow(const Motor::SceneObject& object) {
    const auto below = object.GetComponentsInChildren<Motor::Component>(Motor::Inactive::Include);
    std::vector<Motor::Ref<Motor::Component>> all;
    const auto append = [&]<class Kind>() {
        for (const auto& component : below)
            if (Motor::Component::Is<Kind>(*component))
                all.push_back(component);
    };
    (append.template operator()<Kinds>(), ...);
    return all;
}

}  // namespace Zarel::Ui
