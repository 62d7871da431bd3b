/*
 * Sizes and draws a block of text around its anchor, laying it out again on reading if a field has
 * changed.
 */
#include "engine/text/TextMesh.h"

#include "engine/graphics/Painter.h"

namespace Motor {

Bounds TextMesh::LocalBounds() const {
    // The box's centre: for UpperLeft it is (0.5, -0.5) × size, so the text runs right and down
    // from the origin.
    const Vector2 size = Layout().Size() * Em();
    return {{(0.5f - FractionsOf(Anchor)) * size, 0}, {size, 0}};
}

void TextMesh::Draw(Painter& painter) const {
    // Must precede DrawText, as it brings the layout up to date.
    const Motor::Bounds bounds = LocalBounds();
    painter.DrawText(layout, {bounds.Min().x, bounds.Max().y}, Em(), Color * SurfaceColor(), lastPixelEm);
}

const TextLayout& TextMesh::Layout() const {
    const float alignment = Alignment ? static_cast<float>(*Alignment) / 2 : FractionsOf(Anchor).x;
    layout.Set(Text, {Font, FontStyle, LineSpacing, alignment});
    return layout;
}

float TextMesh::Em() const {
    return static_cast<float>(FontSize) * CharacterSize * 0.1f;
}

}  // namespace Motor
