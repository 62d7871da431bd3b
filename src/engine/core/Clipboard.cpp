/*
 * Routes text to the system's clipboard while SDL's video part is running, and otherwise to a
 * string held by the services.
 */
#include "engine/core/Clipboard.h"

#include "base/Services.h"

#include <SDL.h>

namespace Motor::Clipboard {
namespace {

struct OwnClipboard {
    std::string Text;
};

bool SystemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

void SetText(std::string_view text) {
    // SDL expects a terminated string, which a view does not guarantee.
    const std::string copy(text);
    if (SystemClipboard())
        SDL_SetClipboardText(copy.c_str());
    else
        Base::Services::Get<OwnClipboard>().Text = copy;
}

std::string Text() {
    if (!SystemClipboard())
        return Base::Services::Get<OwnClipboard>().Text;
    char* const text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL leaves this memory to the caller, so it is freed once copied.
    SDL_free(text);
    return copy;
}

}  // namespace Motor::Clipboard
