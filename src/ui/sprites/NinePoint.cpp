/*
 * Draws a sprite at a chosen size through a generated mesh, with borders of their own on its four
 * sides. MarkDirty gathers changes into one deferred call, which updates the renderer's texture
 * and color, corrects the settings and then builds the mesh. The correction has to come before the
 * mesh, which is laid out from the corrected borders and size. A SliceAxis describes each
 * direction, and the drawing mode decides how its lines are placed and whether the center is
 * filled.
 */
#include "ui/sprites/NinePoint.h"

#include "base/Reflection.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "ui/sprites/SliceAxis.h"

#include <algorithm>

namespace Zarel::Ui {
namespace {

using Motor::Vector2;

void BuildMesh(Motor::Mesh& mesh, NinePoint::DrawMode mode, const SliceAxis& x, const SliceAxis& y) {
    using enum NinePoint::DrawMode;
    switch (mode) {
    case Tile: return BuildSliceGrid(mesh, x.Tiled(), y.Tiled(), SliceCenter::Filled);
    case TileEdges: return BuildSliceGrid(mesh, x.Tiled(), y.Tiled(), SliceCenter::EmptyWithoutVertices);
    case Stretch: return BuildSliceGrid(mesh, x.Stretched(), y.Stretched(), SliceCenter::Filled);
    case StretchEdges: return BuildSliceGrid(mesh, x.Stretched(), y.Stretched(), SliceCenter::Empty);
    case StretchKeepCenter:
        return BuildSliceGrid(mesh, x.StretchedAroundCenter(), y.StretchedAroundCenter(), SliceCenter::Filled);
    case Crop:
        const SliceLines rows = y.Cropped();
        for (const SliceLine& column : x.Cropped()) {
            for (const SliceLine& row : rows) {
                mesh.Vertices.emplace_back(column.Position, row.Position, 0);
                mesh.TextureCoordinates.emplace_back(column.Texture, row.Texture);
            }
        }
        // Columns are the outer loop, so 0 and 1 are the ends of the first column, 2 and 3 those
        // of the second. The indexes are fixed, so the mesh must be empty on entry.
        mesh.Triangles = {0, 1, 2, 2, 1, 3};
    }
}

}  // namespace

void Describe(Base::TypeBuilder<NinePoint::DrawMode>& type) {
    type.Enumerators({"Stretch", "Tile", "StretchEdges", "TileEdges", "Crop", "StretchKeepCenter"});
}

void NinePoint::Describe(Base::TypeBuilder<NinePoint>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    // First, so that a copy ends up with the borders of its original.
    type.For(Audience::Templates).Property("SlicedSprite", &NinePoint::Sprite, &NinePoint::SetSlicedSprite);
    type.For(Audience::Templates | Audience::Console)
        .Property("Sprite", &NinePoint::Sprite, &NinePoint::SetSprite)
        .Property("DrawingMode", &NinePoint::DrawingMode, &NinePoint::SetDrawingMode)
        .Property("TopBorder", &NinePoint::TopBorder, &NinePoint::SetTopBorder)
        .Property("LeftBorder", &NinePoint::LeftBorder, &NinePoint::SetLeftBorder)
        .Property("RightBorder", &NinePoint::RightBorder, &NinePoint::SetRightBorder)
        .Property("BottomBorder", &NinePoint::BottomBorder, &NinePoint::SetBottomBorder)
        .Property("DesiredSize", &NinePoint::DesiredSize, &NinePoint::SetDesiredSize)
        .Property("Color", &NinePoint::Color, &NinePoint::SetColor);
    type.For(Audience::Console).Property("Pivot", &NinePoint::Pivot);
}

void NinePoint::SetSlicedSprite(std::shared_ptr<Motor::Sprite> value) {
    SetSprite(std::move(value));
    if (!sprite)
        return;
    // The sprite gives its borders in pixels: 16 at 100 pixels a unit become 0.16.
    lowBorder = Vector2(sprite->Border.Left, sprite->Border.Bottom) / sprite->PixelsPerUnit;
    highBorder = Vector2(sprite->Border.Right, sprite->Border.Top) / sprite->PixelsPerUnit;
}

void NinePoint::Resize(Vector2 deltaSize, Vector2 /*deltaPosition*/) {
    // A move without a change of size needs no new mesh.
    if (!Motor::Approximately(deltaSize, Vector2()))
        SetDesiredSize(desiredSize + deltaSize);
}

Vector2 NinePoint::Pivot() const {
    if (!sprite)
        return {0.5f, 0.5f};
    const Motor::Bounds bounds = sprite->Bounds();
    return 0.5f + Vector2(bounds.Center * Motor::Reciprocal(bounds.Size));
}

void NinePoint::MarkDirty() {
    dirty = true;
    // While a rebuild is scheduled, further changes just set `dirty`, so several in a row lead to
    // one rebuild.
    if (std::exchange(rebuildScheduled, true))
        return;
    const auto rebuild = [this] {
        // Cleared first, so that the next change can schedule again.
        rebuildScheduled = false;
        UpdateRendererIfNecessary();
    };
    CallLater(rebuild, 0);
}

void NinePoint::UpdateRendererIfNecessary() {
    // Without a sprite `dirty` stays set, so the work is still due once there is one.
    if (!dirty || !sprite)
        return;
    UpdateRendererTextureAndColor();
    CorrectInvalidSettings();
    ResetCoordinates();
    dirty = false;
}

void NinePoint::UpdateRendererTextureAndColor() {
    Object().GetOrAddComponent<Motor::MeshRenderer>().Properties = {color, sprite ? sprite->Texture() : nullptr};
}

void NinePoint::CorrectInvalidSettings() {
    const Vector2 spriteSize = sprite->Bounds().Size;
    for (const int axis : {0, 1}) {
        float& low = lowBorder[axis];
        float& high = highBorder[axis];
        low = std::max(0.0f, low);
        high = std::max(0.0f, high);
        // One pixel is kept free between the borders, and both shrink in proportion: in a sprite
        // of 1 unit at 100 pixels a unit, borders of 0.8 and 0.4 have 0.99 to share and become
        // 0.66 and 0.33.
        const float room = spriteSize[axis] - 1 / sprite->PixelsPerUnit;
        if (const float both = low + high; both > room && both > 0) {
            low = low / both * room;
            high = high / both * room;
        }
        // This overwrites the setting itself, so a size smaller than the sprite is not remembered.
        if (desiredSize[axis] < spriteSize[axis] || drawMode == DrawMode::Crop)
            desiredSize[axis] = spriteSize[axis];
    }
}

void NinePoint::ResetCoordinates() {
    // The pivot lies at the object's origin: with a pivot of 0.5 and a size of 4, the mesh runs
    // from -2 to 2. Size and borders are in units, the image and texture in pixels.
    const auto along = [this, start = -Pivot() * desiredSize](int axis) {
        return SliceAxis{
            .Start = start[axis],
            .Size = desiredSize[axis],
            .LowBorder = lowBorder[axis],
            .HighBorder = highBorder[axis],
            .PixelsPerUnit = sprite->PixelsPerUnit,
            .ImageStartPixel = sprite->Rect.Min()[axis],
            .ImagePixels = sprite->Rect.Size()[axis],
            .TexturePixels = sprite->Texture()->Size()[axis],
        };
    };
    if (!mesh)
        mesh = std::make_shared<Motor::Mesh>();
    // The mesh is used again for each rebuild, and BuildMesh appends vertices in Crop mode.
    mesh->Clear();
    BuildMesh(*mesh, drawMode, along(0), along(1));
    mesh->Name = "Generated Nine Point Mesh (" + std::to_string(mesh->Vertices.size()) + " verts)";
    Object().GetOrAddComponent<Motor::MeshRenderer>().Mesh = mesh;
}

}  // namespace Zarel::Ui
