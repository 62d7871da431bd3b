#pragma once

#include "engine/scene/SceneObject.h"

namespace Zarel::Ui {

/// The components of these kinds on and below the object, active or not: first all of the first kind, and so on.
template <class... Kinds>
std::vector<Motor::Ref<Motor::Component>> ComponentsBelow(const Motor::SceneObject& object) {
    std::vector<Motor::Ref<Motor::Component>> all;
    const auto append = [&](const auto& found) {
        for (const auto& component : found)
            all.push_back(component.template As<Motor::Component>());
    };
    (append(object.GetComponentsInChildren<Kinds>(Motor::Inactive::Include)), ...);
    return all;
}

}  // namespace Zarel::Ui
