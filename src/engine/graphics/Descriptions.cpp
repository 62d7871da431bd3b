// The descriptions of what is drawn, kept together so that the other sources stay free of reflection.

#include "base/Reflection.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Quality.h"
#include "engine/graphics/SpriteRenderer.h"

namespace Motor {

using enum Base::Audience;

// Only names are passed, so they stand in the order in which the enum declares its values: Off is
// 0, PerTexture 1, Always 2. A value put between them needs its name at the same place here.
void Describe(Base::TypeBuilder<AnisotropicFiltering>& type) {
    type.Enumerators({"Off", "PerTexture", "Always"});
}

void Describe(Base::TypeBuilder<ShadowProjection>& type) {
    type.Enumerators({"Close", "Stable"});
}

void Describe(Base::TypeBuilder<SkinWeights>& type) {
    type.Enumerators({"OneBone", "TwoBones", "FourBones"});
}

// Both are given as getters without a setter, so the description lets the size be read but not
// set.
void Texture::Describe(Base::TypeBuilder<Texture>& type) {
    type.Extends<Asset>().For(Console).Property("Width", &Texture::Width).Property("Height", &Texture::Height);
}

// Unlike a material or a mesh, a sprite is not marked constructible here.
void Sprite::Describe(Base::TypeBuilder<Sprite>& type) {
    type.Extends<Asset>()
        .For(Console)
        .Field("Rect", &Sprite::Rect)
        .Field("Pivot", &Sprite::Pivot)
        .Field("PixelsPerUnit", &Sprite::PixelsPerUnit)
        .Property("Texture", &Sprite::Texture)
        .Property("Packed", &Sprite::Packed);
}

// Material::Load does not use this description but checks its keys itself, so a new field must be
// added there too before a ".material" file may hold it.
void Material::Describe(Base::TypeBuilder<Material>& type) {
    type.Extends<Asset>().Constructible(Templates);
    type.For(Templates | Console).Field("Color", &Material::Color).Field("MainTexture", &Material::MainTexture);
}

void Mesh::Describe(Base::TypeBuilder<Mesh>& type) {
    type.Extends<Asset>().Constructible(Templates);
    type.For(Templates)
        .Field("Vertices", &Mesh::Vertices)
        .Field("TextureCoordinates", &Mesh::TextureCoordinates)
        .Field("Triangles", &Mesh::Triangles);
}

// The second For narrows the audience of what follows it, so Visible goes to the console only, and
// a property added after it would be missing from templates. Material goes through its setter,
// while the sorting values are plain fields.
void Renderer::Describe(Base::TypeBuilder<Renderer>& type) {
    type.Extends<Component>()
        .For(Templates | Console)
        .Field("SortingLayer", &Renderer::SortingLayer)
        .Field("SortingOrder", &Renderer::SortingOrder)
        .Property("Material", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial)
        .For(Console)
        .Property("Visible", &Renderer::Visible);
}

void SpriteRenderer::Describe(Base::TypeBuilder<SpriteRenderer>& type) {
    type.Extends<Renderer>().Constructible(Templates);
    type.For(Templates | Console).Field("Sprite", &SpriteRenderer::Sprite).Field("Color", &SpriteRenderer::Color);
}

void MeshRenderer::Describe(Base::TypeBuilder<MeshRenderer>& type) {
    type.Extends<Renderer>().Constructible(Templates).For(Templates | Console).Field("Mesh", &MeshRenderer::Mesh);
}

// These are plain fields without setters, so no range is checked here.
void Camera::Describe(Base::TypeBuilder<Camera>& type) {
    type.Extends<Component>().Constructible(Templates);
    type.For(Templates | Console)
        .Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("Viewport", &Camera::Viewport)
        .Field("CullingMask", &Camera::CullingMask)
        .Field("Depth", &Camera::Depth)
        .Field("NearClipPlane", &Camera::NearClipPlane)
        .Field("FarClipPlane", &Camera::FarClipPlane)
        .Field("Background", &Camera::Background);
}

}  // namespace Motor
