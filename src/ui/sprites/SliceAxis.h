#pragma once

#include <vector>

namespace Motor {
class Mesh;
}

namespace Zarel::Ui {

/// A column or a row of a nine-slice's vertices.
struct SliceLine {
    /// What lies between a line and the next. A seam has no width: the texture jumps there.
    enum class Span { Seam, Border, Center };

    float Position = 0;
    float Texture = 0;
    Span Next = Span::Seam;
    bool OfBorder = false;  ///< It is one of a border's two lines.
};

using SliceLines = std::vector<SliceLine>;

/// A nine-slice along x or along y. Lengths are in units unless they say otherwise.
struct SliceAxis {
    static constexpr int MaxTiles = 512;

    float Start = 0;  ///< Where the drawn rectangle begins.
    float Size = 0;
    float LowBorder = 0;
    float HighBorder = 0;
    float PixelsPerUnit = 1;
    float ImageStartPixel = 0;
    float ImagePixels = 0;
    float TexturePixels = 1;

    SliceLines Stretched() const;
    SliceLines StretchedAroundCenter() const;
    /// Raises `RangeError` beyond `MaxTiles`.
    SliceLines Tiled() const;
    SliceLines Cropped() const;

private:
    /// The texture coordinate that many pixels into the centre strip, and that of the strip's end.
    float CenterTexture(float pixels = 0) const;
    float CenterEndTexture() const;

    SliceLines Opening(float drawnBorder) const;
    SliceLines Closed(SliceLines lines, float drawnBorder) const;
};

enum class SliceCenter { Filled, Empty, EmptyWithoutVertices };

/// Fills an empty mesh with the grid, row by row from the bottom left.
void BuildSliceGrid(Motor::Mesh& mesh, const SliceLines& columns, const SliceLines& rows, SliceCenter center);

}  // namespace Zarel::Ui
