#pragma once

#include "base/Errors.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <string_view>

namespace Testing {

/// The descendant of the component's object at the path, which a player could touch: it must be there and active.
inline Motor::SceneObject& Shown(const Motor::Component& owner, std::string_view path) {
    const auto part = owner.Object().Find(path);
    if (!part || !part->ActiveInHierarchy())
        throw Base::InvalidOperationError(std::string(path) + " is not shown.");
    return *part;
}

}  // namespace Testing
