#pragma once

#include <optional>
#include <string>

namespace Motor {

struct PixelSize {
    int Width = 0;
    int Height = 0;

    bool operator==(const PixelSize&) const = default;
};

struct WindowOptions {
    std::string Title;
    std::string Icon;  ///< The resource name of a picture.
    /// The logical size of the screen. By default it is 1280x720, less on a small desktop, or the display's shape when
    /// it fills the display.
    std::optional<PixelSize> Size;
    bool Fullscreen = false;
};

}  // namespace Motor
