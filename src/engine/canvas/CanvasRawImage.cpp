/*
 * Draws one quad that shows the full texture over the whole area, and prefers the texture's own
 * size, or zero without one.
 */
#include "engine/canvas/CanvasRawImage.h"

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Painter.h"

namespace Motor {

Vector2 CanvasRawImage::PreferredSize() const {
    return Texture ? Texture->Size() : Vector2();
}

void CanvasRawImage::Draw(Painter& painter, const Rect& area, Motor::Color tint) const {
    if (!(area.Width > 0 && area.Height > 0))
        return;
    Mesh quad;
    // The same fractions serve as corners of the area below, clockwise from the bottom left.
    quad.TextureCoordinates = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& corner : quad.TextureCoordinates)
        quad.Vertices.emplace_back(area.Min() + corner * area.Size(), 0);
    quad.Triangles = {0, 1, 2, 0, 2, 3};
    painter.DrawMesh(quad, Texture.get(), tint);
}

}  // namespace Motor
