#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace Motor {

class Painter;

/// What a canvas draws in an object's rectangle. It adds a `RectTransform` and a `CanvasRenderer` if there are none.
class Graphic : public Component {
public:
    static void Describe(Base::TypeBuilder<Graphic>& type);

    Motor::Color Color = Motor::Color::White;

    /// The size that it asks of a layout group.
    virtual Vector2 PreferredSize() const = 0;

    /// For the engine.
    virtual void Draw(Painter& painter, const Rect& area, Motor::Color tint) const = 0;

private:
    void OnCreate() final;
};

/// Fades the graphic beside it without touching that one's colour.
class CanvasRenderer final : public Component {
public:
    static void Describe(Base::TypeBuilder<CanvasRenderer>& type);

    float Alpha = 1;
};

}  // namespace Motor
