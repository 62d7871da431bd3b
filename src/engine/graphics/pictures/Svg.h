#pragma once

#include "engine/graphics/backend/Pixels.h"

#include <glm/vec2.hpp>

#include <array>
#include <string>

namespace Motor {

/// A vector picture. Only its root element is read until it is rasterised, so loading one is cheap.
class Svg {
public:
    /// A raster has this many transparent pixels all round, which gives a turned picture smooth edges.
    static constexpr int Gutter = 1;

    /// Raises `FormatError` unless the root is `<svg>` with a width and a height in pixels.
    explicit Svg(std::string document);

    float Width() const { return width; }
    float Height() const { return height; }
    /// The root's `data-border`: left, top, right, bottom.
    const std::array<float, 4>& Border() const { return border; }
    /// The root's `data-resolution`: the share of the pixels it covers, across and down, that its raster needs. A
    /// picture that changes slowly along an axis looks the same from a few pixels stretched, and one that does not
    /// change along it at all (0) from a single one. A single value serves both; without it, 1 and 1.
    glm::vec2 Resolution() const { return resolution; }

    /// The picture stretched to `size`, inside its gutter. Any thread. Raises `FormatError`. Files and addresses that
    /// the document links to are never opened.
    Bitmap Rasterise(PixelSize size) const;
    /// The same, but only `rows` rows from `top` on, drawn into `raster`, which has the size and gutter of the whole.
    /// Nothing else of it is touched, so that bands of one raster can be drawn side by side.
    void RasteriseRows(Bitmap& raster, int top, int rows) const;

private:
    std::string document;
    float width = 0;
    float height = 0;
    std::array<float, 4> border{};
    glm::vec2 resolution{1, 1};
};

}  // namespace Motor
