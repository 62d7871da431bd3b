#pragma once

#include "base/Variant.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace Motor {

/// The course of one property of one object.
struct Track {
    /// How a key is reached from the one before.
    enum class Ease { Linear, In, Out, Smooth, Back, Step };

    struct Value {
        Vector4 Numbers;
        Base::Variant Other{};  ///< In place of numbers: a truth value, a text or a sprite, which changes at once.
    };

    struct Key {
        float Time = 0;
        Track::Value Value;
        Track::Ease Ease = Track::Ease::Linear;
    };

    struct Target {
        std::string Path;            ///< From the animator's object.
        std::string Component;       ///< A class's short name; empty for the first component that has the property.
        std::string Property;        ///< "Active", or a member that templates may set.
        std::optional<int> Channel;  ///< The one number of a vector or colour that is animated, if not all.

        bool operator==(const Target&) const = default;
    };

    Target Moves;
    bool Relative = false;  ///< The keys are added to the value that the property had.
    std::vector<Key> Keys;  ///< At least one, in order of time.

    Value At(float time) const;
};

}  // namespace Motor
