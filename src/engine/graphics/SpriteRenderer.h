/*
 * Declares the renderer that shows one sprite in its own tint.
 */
#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"

namespace Motor {

class SpriteRenderer final : public Renderer {
public:
    static void Describe(Base::TypeBuilder<SpriteRenderer>& type);

    // May be null: then the local bounds are default ones and nothing is drawn or covered.
    std::shared_ptr<Motor::Sprite> Sprite;
    Motor::Color Color = Motor::Color::White;  ///< Multiplies the sprite's colours, as the material's does.

    Motor::Bounds LocalBounds() const override;
    void Draw(Painter& painter) const override;
    std::optional<Rect> Cover(const Painter& painter) const override;
};

}  // namespace Motor
