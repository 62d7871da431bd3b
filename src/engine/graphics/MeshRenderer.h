#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Renderer.h"

namespace Motor {

/// Draws a mesh with the texture and colour of its property block or material.
class MeshRenderer : public Renderer {
public:
    static void Describe(Base::TypeBuilder<MeshRenderer>& type);

    std::shared_ptr<Motor::Mesh> Mesh;

    Motor::Bounds LocalBounds() const override;
    void Draw(Painter& painter) const override;
    std::optional<Rect> Cover(const Painter& painter) const override;
};

}  // namespace Motor
