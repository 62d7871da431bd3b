#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/graphics/Texture.h"

namespace Motor {

/// A whole texture stretched over the rectangle; without one, a plain rectangle.
class CanvasRawImage final : public Graphic {
public:
    static void Describe(Base::TypeBuilder<CanvasRawImage>& type);

    std::shared_ptr<Motor::Texture> Texture;

    Vector2 PreferredSize() const override;
    void Draw(Painter& painter, const Rect& area, Motor::Color tint) const override;
};

}  // namespace Motor
