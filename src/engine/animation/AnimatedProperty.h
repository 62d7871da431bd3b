#pragma once

#include "base/reflection/Member.h"
#include "engine/animation/Track.h"
#include "engine/core/Ref.h"

namespace Motor {

class SceneObject;

/// A track's target, found in the scene. Once that is destroyed it reads as nothing and takes no values.
class AnimatedProperty {
public:
    /// Raises `ArgumentError` if there is no such object or property.
    AnimatedProperty(SceneObject& root, const Track::Target& target);

    Track::Value Read() const;
    void Write(const Track::Value& value) const;

private:
    Ref<SceneObject> object;
    Base::ObjectRef component;
    const Base::Member* member = nullptr;  ///< Null for the object's own "Active".
    std::optional<int> channel;
};

}  // namespace Motor
