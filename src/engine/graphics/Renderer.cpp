/*
 * Settles what a renderer looks like and where it lies. Colour and texture come from the property
 * block first, then from the material. Enabling joins the roster of renderers, and disabling
 * leaves it.
 */
#include "engine/graphics/Renderer.h"

#include "engine/graphics/Roster.h"
#include "engine/scene/Transform.h"

#include <glm/common.hpp>

namespace Motor {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> shared) {
    material = std::move(shared);
    // Even a sole reference counts as shared, so the next `OwnMaterial` copies it.
    ownsMaterial = false;
}

Material& Renderer::OwnMaterial() {
    // Somebody may have taken this renderer's copy as a shared material since.
    if (!ownsMaterial || material.use_count() > 1)
        material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
    ownsMaterial = true;
    return *material;
}

// Sums the absolute edges of the transformed box: 2 by 1 turned a quarter about Z gives 1 by 2.
Bounds Renderer::Bounds() const {
    const Motor::Bounds local = LocalBounds();
    const Matrix4& toWorld = GetTransform().LocalToWorld();
    Vector3 size;
    for (int axis = 0; axis < 3; ++axis)
        size += glm::abs(Vector3(toWorld[axis]) * local.Size[axis]);
    return {GetTransform().TransformPoint(local.Center), size};
}

Color Renderer::SurfaceColor() const {
    return Properties.Color.value_or(material ? material->Color : Color::White);
}

const Texture* Renderer::SurfaceTexture() const {
    if (Properties.MainTexture)
        return Properties.MainTexture.get();
    return material ? material->MainTexture.get() : nullptr;
}

void Renderer::OnEnable() {
    Roster<Renderer>::Join(*this);
}

// Handlers find the renderer off the roster and `Visible` already false.
void Renderer::OnDisable() {
    Roster<Renderer>::Leave(*this);
    if (std::exchange(visible, false))
        VisibilityChanged(false);
}

}  // namespace Motor
