#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Motor {

class Sprite;

/// The course of one property of one object.
struct Track {
    /// How a key is reached from the one before.
    enum class Ease { Linear, In, Out, Smooth, Back, Step };

    /// Up to four numbers, or a sprite.
    struct Value {
        Vector4 Numbers;
        std::shared_ptr<Motor::Sprite> Sprite;

        /// The numbers run from one to the other; a sprite changes at the end.
        static Value Between(const Value& from, const Value& to, float t);
    };

    struct Key {
        float Time = 0;
        Track::Value Value;
        Track::Ease Ease = Track::Ease::Linear;
    };

    std::string Path;            ///< From the animator's object.
    std::string Property;        ///< "Active", or a member of one of the object's components.
    std::optional<int> Channel;  ///< The one number of a vector or colour that is animated, if not all.
    bool Relative = false;       ///< The keys are added to the value that the property had.
    std::vector<Key> Keys;       ///< At least one, in order of time.

    Value At(float time) const;
    bool SameTarget(const Track& other) const;
};

}  // namespace Motor
