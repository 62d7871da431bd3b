#pragma once

#include "engine/core/Math.h"
#include "engine/desktop/WindowOptions.h"
#include "engine/graphics/backend/Pixels.h"

#include <future>
#include <memory>

struct SDL_Window;

namespace Motor {

/// The program's one window. Opening it fixes the size of `Screen`.
class Window {
public:
    /// Raises `IOError` if there is no display.
    explicit Window(const WindowOptions& options);

    SDL_Window& Handle() const { return *window; }

    /// Gives the window its icon, which has been drawn meanwhile on a worker thread. Raises `FormatError` if it could
    /// not be drawn.
    void PutUpIcon();

    /// From the window's coordinates to the logical screen's. The bars beside the picture lie outside the screen.
    Vector2 ToScreen(int x, int y) const;
    /// Of the display that the window is on, in frames a second.
    int RefreshRate() const;

private:
    struct Video {
        Video();
        ~Video();
        Video(const Video&) = delete;
        Video& operator=(const Video&) = delete;
    };

    /// The icon's pixels, or why it could not be drawn.
    struct Icon {
        Bitmap Pixels;
        std::string Failure;
    };
    static std::future<Icon> DrawIcon(const std::string& name);

    // Drawn while the window and its renderer are made, which take far longer.
    std::future<Icon> icon;
    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
};

}  // namespace Motor
