#pragma once

#include "engine/graphics/backend/Pixels.h"

#include <optional>
#include <string>

namespace Motor {

struct WindowOptions {
    std::string Title;
    std::string Icon;  ///< The resource name of a vector picture.
    /// The logical size of the screen. By default it is 1280x720, less on a small desktop, or the display's shape when
    /// it fills the display.
    std::optional<PixelSize> Size;
    bool Fullscreen = false;
};

}  // namespace Motor
