/*
 * Starts SDL's video, settles the logical size of the screen and opens the window at that size or
 * the display's. The icon is begun first, on the thread pool, and handed over through a future
 * that `PutUpIcon` waits for. The members are made in the order icon, video, window, so SDL is
 * running before the window is created, and the window is destroyed before SDL quits. `ToScreen`
 * later undoes the letterboxing between the window's size and the logical one.
 */
#include "engine/desktop/Window.h"

#include "base/Errors.h"
#include "base/threads/ThreadPool.h"
#include "engine/core/Screen.h"
#include "engine/desktop/MutedErrors.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/pictures/Picture.h"
#include "engine/resources/Resources.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>

namespace Motor {
namespace {

constexpr PixelSize UsualSize{Screen::DefaultWidth, Screen::DefaultHeight};
constexpr PixelSize SmallestWindow{200, 200};
constexpr PixelSize IconSize{128, 128};
constexpr int UsualRefreshRate = 60;
/// What is left free for the window's frame on a small desktop.
constexpr int FrameAllowance = 48;

/// Without a display SDL falls back on drivers that show nothing. Those will do only when they were asked for.
bool StartVideo() {
    const MutedErrors muted;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* const asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // A driver named in the hint is accepted whatever it is; one that SDL picked by itself must
    // not be among these three.
    return (asked && *asked) || (driver != "offscreen" && driver != "dummy" && driver != "evdev");
}

/// None unless the window is to fill the display.
std::optional<PixelSize> FilledDisplay(const WindowOptions& options) {
    SDL_Rect bounds{};
    if (!options.Fullscreen || SDL_GetDisplayBounds(0, &bounds) != 0 || SDL_RectEmpty(&bounds))
        return std::nullopt;
    return PixelSize{bounds.w, bounds.h};
}

// An explicit size wins, then the shape of a filled display at the usual height: 2560x1080 gives
// 720 * 2560 / 1080 = 1706 by 720. Otherwise the usual size is fitted into the desktop's free
// room: 1024x600 offers 1024 by 600 - 48 = 552.
PixelSize LogicalSize(const WindowOptions& options) {
    if (options.Size)
        return *options.Size;
    if (const auto display = FilledDisplay(options))
        return {UsualSize.Height * display->Width / display->Height, UsualSize.Height};
    SDL_Rect room{};
    if (SDL_GetDisplayUsableBounds(0, &room) != 0 || std::min(room.w, room.h) <= SmallestWindow.Height)
        return UsualSize;
    return Letterbox(UsualSize,
                     {std::min(UsualSize.Width, room.w), std::min(UsualSize.Height, room.h - FrameAllowance)})
        .Size();
}

SDL_Window* OpenWindow(const WindowOptions& options) {
    const PixelSize logical = LogicalSize(options);
    Screen::Configure(logical.Width, logical.Height);

    // Where no window manager runs, nobody else would make the window as large as the display.
    const PixelSize size = FilledDisplay(options).value_or(logical);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                         (options.Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Asking for OpenGL now spares the renderer from making the window a second time.
    for (const Uint32 attempt : {flags | SDL_WINDOW_OPENGL, flags})
        if (SDL_Window* window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                  size.Width, size.Height, attempt))
            return window;
    throw Base::IOError(fmt::format("Cannot open a window: {}", SDL_GetError()));
}

void Unmultiply(Pixel& pixel) {
    // A fully transparent pixel is left alone, as it would divide by zero. At an alpha of 128 a
    // channel of 64 becomes 64 * 255 / 128 = 127.
    if (pixel.A > 0)
        for (std::uint8_t* channel : {&pixel.R, &pixel.G, &pixel.B})
            *channel = static_cast<std::uint8_t>(*channel * 255 / pixel.A);
}

}  // namespace

Window::Video::Video() {
    // The hints come before `StartVideo`, since SDL reads some of them while its video starts.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!StartVideo()) {
        // The destructor does not run for an object whose constructor throws, so SDL is shut down
        // here.
        SDL_Quit();
        throw Base::IOError("There is no display to open a window on; check DISPLAY or WAYLAND_DISPLAY");
    }
}

Window::Video::~Video() {
    SDL_Quit();
}

Window::Window(const WindowOptions& options)
    : icon(options.Icon.empty() ? std::future<Icon>() : DrawIcon(options.Icon)),
      window(OpenWindow(options), &SDL_DestroyWindow) {
    SDL_SetWindowMinimumSize(window.get(), SmallestWindow.Width, SmallestWindow.Height);
    SDL_ShowWindow(window.get());
}

std::future<Window::Icon> Window::DrawIcon(const std::string& name) {
    // The resource is looked up on the calling thread; only the rasterising goes to the worker.
    // The picture and the promise are shared with the lambda, so they outlive this function.
    const std::shared_ptr<const Picture> picture = Resources::Require<Texture>(name)->Source();
    auto drawn = std::make_shared<std::promise<Icon>>();
    std::future<Icon> result = drawn->get_future();
    // A failure goes as text, as a picture's does.
    const auto draw = [picture, drawn] {
        Icon made;
        try {
            // Content that is not an `Svg` throws here as well, and so becomes a failure text.
            made.Pixels = std::get<Svg>(picture->Content).Rasterise(IconSize);
        } catch (const std::exception& error) {
            made.Failure = error.what();
        }
        drawn->set_value(std::move(made));
    };
    // When the pool does not take the job, it is done here and now, so the future is fulfilled
    // either way.
    if (!Base::ThreadPool::Instance().Post(draw))
        draw();
    return result;
}

void Window::PutUpIcon() {
    // Without an icon's name there is no future, and `get` below uses it up, so a second call does
    // nothing.
    if (!icon.valid())
        return;
    Icon drawn = icon.get();
    if (!drawn.Failure.empty())
        throw Base::FormatError(drawn.Failure);
    Bitmap& pixels = drawn.Pixels;
    // SDL takes icons with straight alpha, so the colours are divided by it first.
    std::ranges::for_each(pixels.Pixels, Unmultiply);
    // The surface borrows the bitmap's memory, so `drawn` must outlive it. It starts inside the
    // gutter, while its pitch is the whole bitmap's row, so each row skips the gutter on both
    // sides.
    SDL_Surface* const surface =
        SDL_CreateRGBSurfaceWithFormatFrom(&pixels.At(Svg::Gutter, Svg::Gutter), IconSize.Width, IconSize.Height, 32,
                                           pixels.Size.Width * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_BGRA32);
    SDL_SetWindowIcon(window.get(), surface);
    SDL_FreeSurface(surface);
}

Vector2 Window::ToScreen(int x, int y) const {
    PixelSize size;
    SDL_GetWindowSize(window.get(), &size.Width, &size.Height);
    const PixelRect area = Letterbox({Screen::Width(), Screen::Height()}, size);
    // The window counts rows from the top, the screen from the bottom. With an area at Y 40 and
    // 720 high, row 759 gives 40 + 720 - 1 - 759 = 0, and its middle is 0.5.
    const Vector2 middleOfPixel = Vector2(x - area.X, area.Y + area.Height - 1 - y) + 0.5f;
    return middleOfPixel * Screen::Size() / Vector2(std::max(1, area.Width), std::max(1, area.Height));
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window.get()), &mode);
    // The mode starts zeroed, so a failed query falls back on the usual rate just as an
    // unspecified one does.
    return mode.refresh_rate > 0 ? mode.refresh_rate : UsualRefreshRate;
}

}  // namespace Motor
