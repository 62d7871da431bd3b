#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/graphics/backend/RenderBackend.h"

#include <memory>

namespace Motor {

class Composer;
class GlyphAtlas;
class PictureCache;

/// Shows the scene through a back end. While one exists the engine composes a draw list in each frame's draw phase and
/// presents it after the GUI phase; without one, nothing is spent on drawing.
class Display final : public FrameSystem {
public:
    /// The back end must outlive this.
    explicit Display(RenderBackend& backend);
    ~Display() override;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Null when headless.
    static Display* Current();

    RenderBackend& Backend() { return backend; }
    PictureCache& Pictures() { return *pictures; }
    GlyphAtlas& Glyphs() { return *glyphs; }

    /// The part of the window that the logical screen is scaled to.
    PixelRect ScreenArea() const;

    /// Starts the frame's list with what the cameras and canvases show.
    void Draw() override;
    /// The frame's list, for the GUI to add to.
    DrawList& List() { return list; }
    /// Draws and shows the list unless it equals the one on show.
    void Present() override;

    /// Makes the next `Present` draw in any case: the window was uncovered, or a texture was written to.
    void Invalidate() { stale = true; }
    /// How many frames had to be drawn.
    std::size_t FramesDrawn() const { return framesDrawn; }
    /// The frame on show.
    Bitmap Capture();

private:
    void OnPause(bool paused) override;

    RenderBackend& backend;
    std::unique_ptr<PictureCache> pictures;
    std::unique_ptr<GlyphAtlas> glyphs;
    std::unique_ptr<Composer> composer;
    DrawList list;
    DrawList shown;
    PixelSize shownSize;
    bool stale = true;
    bool prepared = false;
    std::size_t framesDrawn = 0;
};

}  // namespace Motor
