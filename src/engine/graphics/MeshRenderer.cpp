#include "engine/graphics/MeshRenderer.h"

#include "engine/graphics/Painter.h"

namespace Motor {

Bounds MeshRenderer::LocalBounds() const {
    return Mesh ? Mesh->Bounds() : Motor::Bounds();
}

void MeshRenderer::Draw(Painter& painter) const {
    if (Mesh)
        painter.DrawMesh(*Mesh, SurfaceTexture(), SurfaceColor());
}

}  // namespace Motor
