/*
 * Hands the mesh to the painter with the renderer's surface texture and colour; without a mesh
 * there are empty bounds, nothing drawn and nothing covered.
 */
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

std::optional<Rect> MeshRenderer::Cover(const Painter& painter) const {
    if (!Mesh)
        return std::nullopt;
    const Motor::Bounds bounds = Mesh->Bounds();
    const auto cover = painter.Cover(SurfaceTexture(), Rect::FromCorners(bounds.Min(), bounds.Max()), SurfaceColor());
    // The triangles are looked into only once the painter has found a cover.
    return cover && Mesh->FillsBounds() ? cover : std::nullopt;
}

}  // namespace Motor
