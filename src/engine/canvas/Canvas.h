#pragma once

#include "engine/scene/Component.h"

namespace Motor {

class Painter;

/// Draws the graphics below it over everything that the cameras show, in the order of the tree. Its unit is the logical
/// screen's pixel, and its rectangle the whole screen.
class Canvas final : public Component {
public:
    static void Describe(Base::TypeBuilder<Canvas>& type);

    int SortingOrder = 0;  ///< Among canvases.

    /// For the engine.
    void Draw(Painter& painter) const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// Fades the graphics on and below its object.
class CanvasGroup final : public Component {
public:
    static void Describe(Base::TypeBuilder<CanvasGroup>& type);

    float Alpha = 1;
};

}  // namespace Motor
