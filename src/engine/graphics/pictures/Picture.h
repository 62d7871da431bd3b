#pragma once

#include "engine/graphics/pictures/Svg.h"

#include <variant>

namespace Motor {

/// What a texture's pixels come from. It never changes, so worker threads may read it.
struct Picture {
    /// A camera draws the pixels.
    struct Target {};

    std::string Name;
    std::variant<Svg, Bitmap, Target> Content;
};

}  // namespace Motor
