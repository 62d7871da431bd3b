#pragma once

#include "engine/graphics/Display.h"
#include "engine/graphics/backend/SdlBackend.h"

#include <filesystem>

namespace Testing {

/// A window that nobody sees, drawn with the same pixels as a real one. Make it after the `World`; from then on every
/// frame is drawn.
class Offscreen {
public:
    /// The logical screen is scaled to fit.
    explicit Offscreen(Motor::PixelSize size);
    /// As large as the logical screen.
    Offscreen();

    Motor::Display& Display() { return display; }

    /// The frame, once every picture in it has its exact size. It runs a few frames of no length.
    Motor::Bitmap Capture();
    /// That as a PNG file.
    void Save(const std::filesystem::path& file);

    /// Has SDL's offscreen driver running while it lives.
    using Window = std::unique_ptr<SDL_Window, void (*)(SDL_Window*)>;
    static Window OpenWindow(Motor::PixelSize size);

private:
    Window window;
    Motor::SdlBackend backend;
    Motor::Display display;
};

}  // namespace Testing
