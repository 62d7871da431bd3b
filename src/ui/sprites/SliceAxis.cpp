/*
 * Works out the grid lines of a nine-slice along one axis, and crosses two such lists into a mesh.
 * Each drawing method starts from the image's pixels and returns lines that carry a position, a
 * texture coordinate and the kind of span that follows. Opening and Closed supply the two ends, so
 * the methods differ mainly in what they put between them. BuildSliceGrid reads the spans to
 * decide which cells get triangles, and relies on the last line of a list being followed by a
 * seam.
 */
#include "ui/sprites/SliceAxis.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "engine/graphics/Mesh.h"

#include <algorithm>

namespace Zarel::Ui {
namespace {

using Span = SliceLine::Span;

}  // namespace

SliceLines SliceAxis::Stretched() const {
    return Closed(Opening(LowBorder), HighBorder);
}

// Keeps the centre at its natural size and scales both borders by one factor. An image of 1 unit
// with borders of 0.2 each, drawn at 2, gives (0.4 + 2 - 1) / 0.4 = 3.5: borders of 0.7 around a
// centre of 0.6. Without borders the factor is 0, which avoids the division, and the centre fills
// the size.
SliceLines SliceAxis::StretchedAroundCenter() const {
    const float borders = LowBorder + HighBorder;
    const float growth = borders > 0 ? (borders + Size - ImagePixels / PixelsPerUnit) / borders : 0;
    return Closed(Opening(LowBorder * growth), HighBorder * growth);
}

SliceLines SliceAxis::Tiled() const {
    const int tilePixels = std::max(1, Base::RoundSaturating(ImagePixels - (LowBorder + HighBorder) * PixelsPerUnit));
    const int neededPixels = std::max(0, Base::RoundSaturating((Size - LowBorder - HighBorder) * PixelsPerUnit));
    // One is subtracted so that an exact fit gets no extra seam: with tiles of 10 pixels, 30
    // needed pixels give 2 seams and 25 also give 2, the last tile then being partial.
    const int seams = (neededPixels - 1) / tilePixels;
    if (seams >= MaxTiles)
        throw Base::RangeError("A nine-slice is too large to be tiled: stretch it, or give it a larger sprite");

    SliceLines lines = Opening(LowBorder);
    for (int seam = 1; seam <= seams; ++seam) {
        const float position = Start + LowBorder + static_cast<float>(seam * tilePixels) / PixelsPerUnit;
        // Two lines share each position: the first ends a tile at the strip's end, the second
        // starts the texture over.
        lines.push_back({position, CenterEndTexture()});
        lines.push_back({position, CenterTexture(), Span::Center});
    }
    // A cut tile must end at its own texture coordinate. A full last tile is ended by the line
    // that Closed adds.
    if (const int partialPixels = neededPixels % tilePixels; partialPixels != 0)
        lines.push_back({Start + Size - HighBorder, CenterTexture(static_cast<float>(partialPixels))});
    return Closed(std::move(lines), HighBorder);
}

SliceLines SliceAxis::Cropped() const {
    return {{Start + LowBorder, CenterTexture(), Span::Center},
            {Start + ImagePixels / PixelsPerUnit - HighBorder, CenterEndTexture()}};
}

float SliceAxis::CenterTexture(float pixels) const {
    return (ImageStartPixel + LowBorder * PixelsPerUnit + pixels) / TexturePixels;
}

float SliceAxis::CenterEndTexture() const {
    return (ImageStartPixel + ImagePixels - HighBorder * PixelsPerUnit) / TexturePixels;
}

// Tests the image's border, not the drawn one. Without a border the centre line comes first and
// does not count as a border's.
SliceLines SliceAxis::Opening(float drawnBorder) const {
    const bool hasBorder = LowBorder != 0;
    SliceLines lines;
    if (hasBorder)
        lines.push_back({Start, ImageStartPixel / TexturePixels, Span::Border, true});
    lines.push_back({Start + drawnBorder, CenterTexture(), Span::Center, hasBorder});
    return lines;
}

SliceLines SliceAxis::Closed(SliceLines lines, float drawnBorder) const {
    const bool hasBorder = HighBorder != 0;
    if (hasBorder)
        lines.push_back({Start + Size - drawnBorder, CenterEndTexture(), Span::Border, true});
    lines.push_back({Start + Size, (ImageStartPixel + ImagePixels) / TexturePixels, Span::Seam, hasBorder});
    return lines;
}

void BuildSliceGrid(Motor::Mesh& mesh, const SliceLines& columns, const SliceLines& rows, SliceCenter center) {
    // The vertices of two rows by column. One that is left out is never asked for.
    std::vector<int> below(columns.size());
    std::vector<int> above(columns.size());
    Span band = Span::Seam;

    for (const SliceLine& row : rows) {
        for (std::size_t x = 0; x < columns.size(); ++x) {
            // Such a vertex touches only centre cells, which get no triangles in this mode, so its
            // stale index is not read.
            if (center == SliceCenter::EmptyWithoutVertices && !row.OfBorder && !columns[x].OfBorder)
                continue;
            above[x] = static_cast<int>(mesh.Vertices.size());
            mesh.Vertices.emplace_back(columns[x].Position, row.Position, 0);
            mesh.TextureCoordinates.emplace_back(columns[x].Texture, row.Texture);
        }
        // `band` is what lies between the previous row and this one. It starts as a seam, so the
        // first row, with nothing below it, makes no triangles.
        for (std::size_t x = 0; band != Span::Seam && x < columns.size(); ++x) {
            const bool inCenter = band == Span::Center && columns[x].Next == Span::Center;
            if (columns[x].Next != Span::Seam && (!inCenter || center == SliceCenter::Filled))
                mesh.Triangles.insert(mesh.Triangles.end(),
                                      {below[x], above[x], below[x + 1], below[x + 1], above[x], above[x + 1]});
        }
        below.swap(above);
        band = row.Next;
    }
}

}  // namespace Zarel::Ui
