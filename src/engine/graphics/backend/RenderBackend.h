#pragma once

#include "engine/graphics/backend/DrawList.h"

namespace Motor {

/// Turns draw lists into pixels. Main thread only.
class RenderBackend {
public:
    enum class TextureUse { Picture, Target };

    virtual ~RenderBackend() = default;

    /// The window's size in real pixels.
    virtual PixelSize OutputSize() const = 0;

    /// A target starts out transparent; a picture holds nothing defined until it is written. No id is given twice.
    virtual TextureId CreateTexture(PixelSize size, TextureUse use) = 0;
    /// Replaces the pixels from (x, y) on.
    virtual void WriteTexture(TextureId texture, int x, int y, const Bitmap& pixels) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    /// Draws the list over black, without showing it yet.
    virtual void Draw(const DrawList& list) = 0;
    /// Has the driver ready for the kinds of drawing that frames do, where it would get ready only on their first use.
    /// It draws nothing that the next `Draw` leaves.
    virtual void Prepare() {}
    /// What has been drawn and not yet presented.
    virtual Bitmap ReadPixels() = 0;
    virtual void Present() = 0;
};

}  // namespace Motor
