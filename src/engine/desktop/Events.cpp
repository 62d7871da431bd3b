/*
 * Turns SDL's events into calls on the input queue, the engine and the display. DeliverEvents
 * empties SDL's queue and hands each event to Deliver, which picks the handler by type; kinds it
 * has no case for are dropped. AwaitEvents only sleeps and takes nothing from the queue, so a
 * delivery has to follow it.
 */
#include "engine/desktop/Events.h"

#include "engine/core/Engine.h"
#include "engine/desktop/Window.h"
#include "engine/graphics/Display.h"
#include "engine/input/InputQueue.h"

#include <SDL.h>

#include <algorithm>

namespace Motor {
namespace {

/// SDL reports the first finger on a touch screen as the mouse.
constexpr int MouseFinger = 0;

// Several physical keys may share one Key, as both shifts do. A key that is not listed here gives
// no key event, though the text it types still arrives through SDL_TEXTINPUT.
constexpr std::pair<SDL_Keycode, Key> Keys[] = {
    {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
    {SDLK_LSHIFT, Key::Shift},  {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control}, {SDLK_RCTRL, Key::Control},
    {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
    {SDLK_TAB, Key::Tab},       {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},   {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},       {SDLK_a, Key::A},
    {SDLK_c, Key::C},           {SDLK_v, Key::V},
    {SDLK_x, Key::X},           {SDLK_z, Key::Z},
};

void OnKey(const SDL_KeyboardEvent& event) {
    const auto found = std::ranges::find(Keys, event.keysym.sym, &std::pair<SDL_Keycode, Key>::first);
    // The repeats SDL sends while a key is held are dropped, so one long press gives a single
    // KeyDown.
    if (found == std::end(Keys) || event.repeat)
        return;
    if (event.state == SDL_PRESSED)
        InputQueue::Instance().KeyDown(found->second);
    else
        InputQueue::Instance().KeyUp(found->second);
}

void OnButton(const SDL_MouseButtonEvent& event, const Window& window) {
    // Only the left button acts as a finger; the others are ignored.
    if (event.button != SDL_BUTTON_LEFT)
        return;
    if (event.state == SDL_PRESSED)
        InputQueue::Instance().FingerDown(MouseFinger, window.ToScreen(event.x, event.y));
    else
        InputQueue::Instance().FingerUp(MouseFinger, window.ToScreen(event.x, event.y));
}

// Pausing and focus are kept apart: losing the focus does not pause the engine, and only
// minimising does. An exposed window has lost what it showed, so the display is told to draw again
// even if nothing in the scene has changed.
void OnWindow(const SDL_WindowEvent& event, Display& display) {
    Engine& engine = Engine::Instance();
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: return engine.SetPaused(true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: return engine.SetPaused(false);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Wayland does not say when a window is restored, but only one that is on show can be given the focus.
        engine.SetPaused(false);
        return engine.SetFocused(true);
    case SDL_WINDOWEVENT_FOCUS_LOST: return engine.SetFocused(false);
    case SDL_WINDOWEVENT_EXPOSED: return display.Invalidate();
    }
}

void Deliver(const SDL_Event& event, const Window& window, Display& display) {
    InputQueue& input = InputQueue::Instance();
    switch (event.type) {
    case SDL_QUIT:  // Also for SIGINT and SIGTERM.
        return Engine::Instance().RequestQuit();
    case SDL_WINDOWEVENT: return OnWindow(event.window, display);
    // Sent whether or not the button is down, so the queue also hears of a pointer that merely
    // hovers.
    case SDL_MOUSEMOTION: return input.FingerMoved(MouseFinger, window.ToScreen(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return OnButton(event.button, window);
    case SDL_MOUSEWHEEL: return input.Scroll(event.wheel.preciseY);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return OnKey(event.key);
    case SDL_TEXTINPUT: return input.Type(event.text.text);
    }
}

}  // namespace

bool DeliverEvents(const Window& window, Display& display) {
    bool any = false;
    // The flag is set after each event, whatever its type, so even one that Deliver ignores makes
    // the result true, and DesktopHost then counts the frame as having input.
    for (SDL_Event event; SDL_PollEvent(&event); any = true)
        Deliver(event, window, display);
    return any;
}

void AwaitEvents(std::chrono::milliseconds limit) {
    // The limit can be 0 or negative when the next frame is already due, and then there is no
    // wait. The null pointer makes SDL leave the event that ends the wait in its queue for
    // DeliverEvents.
    if (limit.count() > 0)
        SDL_WaitEventTimeout(nullptr, static_cast<int>(limit.count()));
}

}  // namespace Motor
