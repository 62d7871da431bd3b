/*
 * Opens an invisible SDL window and draws the engine's frames into it, so that a test can take
 * them as a bitmap or a PNG. The window carries the backend and the backend the display, so they
 * are made in that order and go in the reverse one. Capture steps the engine itself.
 */
#include "support/engine/Offscreen.h"

#include "base/Errors.h"
#include "base/io/Files.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/graphics/pictures/Codecs.h"
#include "engine/graphics/pictures/PictureCache.h"

#include <SDL.h>

namespace Testing {

Offscreen::Offscreen(Motor::PixelSize size) : window(OpenWindow(size)), backend(*window), display(backend) {}

Offscreen::Offscreen() : Offscreen({Motor::Screen::Width(), Motor::Screen::Height()}) {}

Motor::Bitmap Offscreen::Capture() {
    // Finishing the pictures and drawing take turns, since a frame can ask for pictures that the
    // one before did not need. The steps have a length of 0, so no game time passes.
    constexpr int FramesToSettle = 5;
    for (int frame = 0; frame < FramesToSettle; ++frame) {
        display.Pictures().FinishAll();
        Motor::Engine::Instance().Step(0);
    }
    return display.Capture();
}

void Offscreen::Save(const std::filesystem::path& file) {
    Base::WriteFileAtomically(file, Motor::EncodePng(Capture()));
}

Offscreen::Window Offscreen::OpenWindow(Motor::PixelSize size) {
    // The override priority wins over a driver named in the environment. The hint has to be set
    // before the video subsystem starts, which is when SDL picks its driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_Window* opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0
                             ? SDL_CreateWindow("", 0, 0, size.Width, size.Height, SDL_WINDOW_OPENGL)
                             : nullptr;
    if (!opened)
        throw Base::IOError(std::string("Cannot open an offscreen window: ") + SDL_GetError());
    // Each window gives back the one start of the subsystem that it made. SDL counts these, so
    // another open window keeps video running.
    return {opened, [](SDL_Window* closing) {
                SDL_DestroyWindow(closing);
                SDL_QuitSubSystem(SDL_INIT_VIDEO);
            }};
}

}  // namespace Testing
