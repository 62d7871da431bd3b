#pragma once

#include "engine/core/Math.h"
#include "engine/desktop/WindowOptions.h"

#include <memory>

struct SDL_Window;

namespace Motor {

/// The program's one window. Opening it fixes the size of `Screen`.
class Window {
public:
    /// Raises `IOError` if there is no display.
    explicit Window(const WindowOptions& options);

    SDL_Window& Handle() const { return *window; }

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

    void SetIcon(const std::string& name);

    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window;
};

}  // namespace Motor
