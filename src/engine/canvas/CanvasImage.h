#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/graphics/Sprite.h"

namespace Motor {

/// From the left, from the bottom, or clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial };

void Describe(Base::TypeBuilder<FillMethod>& type);

/// A sprite, nine-sliced if it has a border and is filled completely; without a sprite, a plain rectangle.
class CanvasImage final : public Graphic {
public:
    static void Describe(Base::TypeBuilder<CanvasImage>& type);

    std::shared_ptr<Motor::Sprite> Sprite;
    /// Drawn and measured in place of `Sprite` while it is set, so that a picture can be shown for a while and `Sprite`
    /// comes back once it is cleared.
    std::shared_ptr<Motor::Sprite> OverrideSprite;
    bool PreserveAspect = false;
    Motor::FillMethod FillMethod = Motor::FillMethod::Horizontal;

    /// The share that is drawn, held to 0..1.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    Vector2 PreferredSize() const override;
    void Draw(Painter& painter, const Rect& area, Motor::Color tint) const override;

private:
    const std::shared_ptr<Motor::Sprite>& Shown() const { return OverrideSprite ? OverrideSprite : Sprite; }

    float fillAmount = 1;
};

}  // namespace Motor
