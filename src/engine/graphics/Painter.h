#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/graphics/backend/DrawList.h"
#include "engine/scene/Transform.h"

namespace Motor {

class Display;
class Mesh;
class TextLayout;
class Texture;
struct Raster;

/// Where the world lands on a target.
struct View {
    Matrix4 WorldToPixels{1};
    Vector2 PixelsPerUnit;
    PixelRect Area;
    const Texture* Target = nullptr;  ///< Null for the window.

    /// Fills `area` with the part of a space that lies in `shown`.
    static View Of(const Rect& shown, PixelRect area, const Matrix4& worldToSpace = Matrix4(1));
};

Pixel ToPixel(Color color);

/// Adds pictures, meshes and text to the display's draw list, at the resolution they are seen at.
class Painter {
public:
    /// `Warm` draws nothing, and only has the pictures rasterised ahead; `LetGo` lets go of their rasters instead.
    enum class Purpose { Draw, Warm, LetGo };

    Painter(Display& display, const View& view, Purpose purpose = Purpose::Draw);

    /// For `Warm`: whether every picture asked for so far has its raster made.
    bool Warmed() const { return warmed; }

    /// Sets the space that the following calls are in.
    void Place(const Matrix4& localToWorld);
    bool Sees(const Bounds& bounds) const;
    /// The upright rectangle of pixels that holds the bounds.
    Rect Footprint(const Bounds& bounds) const;
    /// The pixels that a picture drawn over `area` in `color` hides wholly, if there are any: it is opaque, and faces
    /// the view squarely. Without a texture the colour alone is drawn.
    std::optional<Rect> Cover(const Texture* texture, const Rect& area, Color color) const;

    /// `part` is in fractions of the texture, from its bottom left.
    void DrawPicture(const Texture& texture, const Rect& part, const Rect& area, Color color);
    void DrawMesh(const Mesh& mesh, const Texture* texture, Color color);
    /// `lastPixelEm` is the caller's memory of the last frame. Text whose size is changing borrows the glyphs of a few
    /// standard sizes, so that it does not fill the atlas with every size it passes through.
    void DrawText(const TextLayout& text, Vector2 topLeft, float em, Color color, Vector2& lastPixelEm);

private:
    /// None if there is nothing to draw. `extent` is the whole texture's size in local units.
    std::optional<Raster> RasterOf(const Texture& texture, Vector2 extent);
    Vector2 ToPixels(Vector3 local) const { return origin + xAxis * local.x + yAxis * local.y + zAxis * local.z; }
    float OversamplingFor(Vector2 pixels) const;
    /// Whether the local axes lie along the pixel grid, and are not foreshortened.
    bool OnGrid() const;

    Display& display;
    View view;
    Purpose purpose;
    float detail;  ///< The quality setting's factor on the size of rasters.
    bool warmed = true;

    Vector2 origin;
    Vector2 xAxis;
    Vector2 yAxis;
    Vector2 zAxis;
    Vector2 density;  ///< Pixels to a local unit if the object faced the view, so that a flip needs no new raster.
    std::vector<Vertex> points;
};

}  // namespace Motor
