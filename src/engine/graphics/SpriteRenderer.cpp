/*
 * Shows a sprite as one tinted picture. `Draw` and `Cover` work out the same texture, rectangle
 * and tint, and must stay in step, or what lies beneath would be left out wrongly. Without a
 * sprite there is nothing to draw or cover.
 */
#include "engine/graphics/SpriteRenderer.h"

#include "engine/graphics/Painter.h"

namespace Motor {

Bounds SpriteRenderer::LocalBounds() const {
    return Sprite ? Sprite->Bounds() : Motor::Bounds();
}

void SpriteRenderer::Draw(Painter& painter) const {
    if (!Sprite)
        return;
    const Motor::Bounds bounds = Sprite->Bounds();
    // A replacing texture is still cut by the sprite's fractions and keeps the sprite's size.
    const Texture& texture = Properties.MainTexture ? *Properties.MainTexture : *Sprite->Texture();
    painter.DrawPicture(texture, Sprite->TextureCoordinates(), Rect::FromCorners(bounds.Min(), bounds.Max()),
                        Color * SurfaceColor());
}

std::optional<Rect> SpriteRenderer::Cover(const Painter& painter) const {
    if (!Sprite)
        return std::nullopt;
    const Motor::Bounds bounds = Sprite->Bounds();
    const Texture& texture = Properties.MainTexture ? *Properties.MainTexture : *Sprite->Texture();
    return painter.Cover(&texture, Rect::FromCorners(bounds.Min(), bounds.Max()), Color * SurfaceColor());
}

}  // namespace Motor
