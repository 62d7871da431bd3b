#include "engine/graphics/Display.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Composer.h"
#include "engine/graphics/Roster.h"
#include "engine/graphics/pictures/PictureCache.h"
#include "engine/text/GlyphAtlas.h"

namespace Motor {

Display::Display(RenderBackend& backend)
    : backend(backend), pictures(std::make_unique<PictureCache>(backend)),
      glyphs(std::make_unique<GlyphAtlas>(backend)), composer(std::make_unique<Composer>(*this)) {
    Engine::Instance().Add(*this);
    Roster<Display>::Join(*this);
}

Display::~Display() {
    Roster<Display>::Leave(*this);
}

Display* Display::Current() {
    const auto& displays = Roster<Display>::Members();
    return displays.empty() ? nullptr : displays.back();
}

PixelRect Display::ScreenArea() const {
    return Letterbox({Screen::Width(), Screen::Height()}, backend.OutputSize());
}

void Display::Draw() {
    list.Clear();
    pictures->BeginFrame();
    glyphs->BeginFrame();
    composer->Compose();
    glyphs->FinishFrame();
}

void Display::Present() {
    // The first wait for pictures, which worker threads make, is the time to get the driver ready on this one.
    if (!prepared && pictures->Awaits()) {
        backend.Prepare();
        prepared = true;
    }
    pictures->FinishFrame();
    const PixelSize size = backend.OutputSize();
    if (!stale && size == shownSize && list == shown)
        return;
    backend.Draw(list);
    backend.Present();
    shown = list;
    shownSize = size;
    stale = false;
    ++framesDrawn;
}

Bitmap Display::Capture() {
    // What was presented cannot be read back, so it is drawn again.
    backend.Draw(shown);
    return backend.ReadPixels();
}

void Display::OnPause(bool) {
    Invalidate();
}

}  // namespace Motor
