#pragma once

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace Motor {

/// Places an element of a canvas within its parent's rectangle, unless a layout group there places it.
class RectTransform final : public Component {
public:
    static void Describe(Base::TypeBuilder<RectTransform>& type);

    /// The corners of the anchor rectangle, as fractions of the parent's.
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 AnchoredPosition;     ///< Of the pivot, from the same point of the anchor rectangle.
    Vector2 SizeDelta{100, 100};  ///< Added to the anchor rectangle's size.

    bool Switchable() const override { return false; }

    /// In logical pixels from the screen's bottom left. Always up to date.
    Rect ScreenRect() const;

    /// Changes `SizeDelta` so that the rectangle has this size under its present anchors.
    void SetSize(Vector2 size);

private:
    Rect ParentRect() const;
    Rect AnchorRect() const;
};

}  // namespace Motor
