/*
 * Turns shapes in local space into textured quads and triangles in pixels, added to the display's
 * draw list in the order of the calls. Place reduces the view and the object's matrix to three
 * axes, an origin and a density, which the later calls share, so it has to come before the shapes
 * of each object. Pictures and textured meshes get their raster through RasterOf, which for Warm
 * and LetGo speaks to the picture cache and returns none. Text takes its glyphs from the atlas and
 * is skipped for those two purposes.
 */
#include "engine/graphics/Painter.h"

#include "base/Arithmetic.h"
#include "engine/graphics/Display.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Quality.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/pictures/PictureCache.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>

namespace Motor {
namespace {

constexpr float SmallestSize = 0.05f;
constexpr float LargestSize = 1e6f;
constexpr float GridTolerance = 1e-4f;

/// Also false for NaN.
bool Drawable(Vector2 pixels) {
    return pixels.x > SmallestSize && pixels.y > SmallestSize && pixels.x < LargestSize && pixels.y < LargestSize;
}

Vector2 SizeOf(PixelSize size) {
    return {size.Width, size.Height};
}

/// A parallelogram from `corner` along two sides, with the texture coordinates of that corner and the opposite one.
std::array<Vertex, 4> QuadOf(Vector2 corner, Vector2 across, Vector2 along, Vector2 from, Vector2 to, Pixel tint) {
    const auto vertex = [tint](Vector2 at, float u, float v) { return Vertex{at.x, at.y, u, v, tint}; };
    return {vertex(corner, from.x, from.y), vertex(corner + across, to.x, from.y),
            vertex(corner + across + along, to.x, to.y), vertex(corner + along, from.x, to.y)};
}

/// The next size up on a ladder with two rungs to each doubling.
Vector2 StandardEm(Vector2 em) {
    // A size of 10 has the logarithm 3.32; doubled, rounded up and halved it is 3.5, which gives
    // 11.3. A size of 16 stays 16.
    const auto rung = [](float size) { return std::exp2(std::ceil(2 * std::log2(size)) / 2); };
    return {rung(em.x), rung(em.y)};
}

}  // namespace

View View::Of(const Rect& shown, PixelRect area, const Matrix4& worldToSpace) {
    // Pixel rows count downwards, hence the negative Y scale and the offset from the top of
    // `shown`. With 16 by 9 units shown in 1600 by 900 pixels at the origin, the scale is 100: a
    // point at height 9 lands on row 0, and one at height 0 on row 900.
    const Vector2 scale = SizeOf(area.Size()) / shown.Size();
    Matrix4 spaceToPixels(1);
    spaceToPixels[0][0] = scale.x;
    spaceToPixels[1][1] = -scale.y;
    spaceToPixels[3][0] = static_cast<float>(area.X) - shown.X * scale.x;
    spaceToPixels[3][1] = static_cast<float>(area.Y) + shown.Max().y * scale.y;
    return {spaceToPixels * worldToSpace, glm::abs(scale), area};
}

Pixel ToPixel(Color color) {
    // Adding a half makes the truncation round: 0.5 becomes 128.
    const auto byte = [](float channel) { return Base::TruncateSaturating<std::uint8_t>(channel * 255 + 0.5f); };
    return Pixel::Premultiplied(byte(color.R), byte(color.G), byte(color.B), byte(color.A));
}

// The detail is 1 at a TextureLimit of 0, and a half at 1.
Painter::Painter(Display& display, const View& view, Purpose purpose)
    : display(display), view(view), purpose(purpose),
      detail(std::exp2(-static_cast<float>(Quality::Instance().Settings().TextureLimit))) {
    Place(Matrix4(1));
}

void Painter::Place(const Matrix4& localToWorld) {
    // Only X and Y of each column are kept: depth can shift a point, but never shrinks it. The
    // density is taken from the axes' lengths in the world, before the view turns them, so it has
    // no sign and does not fall when the object is turned away.
    const Matrix4 toPixels = view.WorldToPixels * localToWorld;
    xAxis = toPixels[0];
    yAxis = toPixels[1];
    zAxis = toPixels[2];
    origin = toPixels[3];
    density = view.PixelsPerUnit * Vector2(glm::length(localToWorld[0]), glm::length(localToWorld[1]));
}

bool Painter::Sees(const Bounds& bounds) const {
    const Vector2 corner(view.Area.X, view.Area.Y);
    return Footprint(bounds).Overlaps(Rect::FromCorners(corner, corner + SizeOf(view.Area.Size())));
}

Rect Painter::Footprint(const Bounds& bounds) const {
    const Vector3 extents = bounds.Extents();
    // Adding the absolute half axes gives the box around any rotation. A square of 2 by 2 units at
    // 100 pixels to the unit, turned by 45 degrees, reaches 141 pixels each way from its centre.
    const Vector2 reach = glm::abs(xAxis * extents.x) + glm::abs(yAxis * extents.y) + glm::abs(zAxis * extents.z);
    const Vector2 center = ToPixels(bounds.Center);
    return Rect::FromCorners(center - reach, center + reach);
}

std::optional<Rect> Painter::Cover(const Texture* texture, const Rect& area, Color color) const {
    // Facing the view squarely, so that the area's corners are the rectangle's, whatever its depth.
    const float tolerance = GridTolerance * std::max(density.x, density.y);
    // Flips and half turns pass, as only the cross components are tested. A quarter turn does not,
    // though it lands upright too, and simply yields no cover.
    const bool square =
        std::abs(xAxis.y) < tolerance && std::abs(yAxis.x) < tolerance && glm::length(zAxis) < tolerance;
    if (!square || ToPixel(color).A < 255 ||
        (texture && (texture == view.Target || texture->IsTarget() || !display.Pictures().IsOpaque(texture->Source()))))
        return std::nullopt;
    // The filter blends the edge pixels with the transparent gutter around the raster.
    constexpr float Edge = 1;
    const Vector2 a = ToPixels({area.Min(), 0});
    const Vector2 b = ToPixels({area.Max(), 0});
    // The corners are sorted first, since the Y axis normally points up the screen. A picture 2
    // pixels wide has nothing left between its edges, and covers nothing.
    const Rect inner = Rect::FromCorners(glm::min(a, b) + Edge, glm::max(a, b) - Edge);
    return inner.Width > 0 && inner.Height > 0 ? std::optional(inner) : std::nullopt;
}

void Painter::DrawPicture(const Texture& texture, const Rect& part, const Rect& area, Color color) {
    const Pixel tint = ToPixel(color);
    // A picture that is still transparent is passed on when warming, so its raster can be ready
    // before it fades in.
    if (tint.A == 0 && purpose == Purpose::Draw)
        return;
    // Dividing by the part gives the extent of the whole texture: a quarter of its width drawn
    // over 1 unit means 4 units.
    const auto raster = RasterOf(texture, area.Size() / part.Size());
    if (!raster)
        return;

    Vector2 corner = ToPixels({area.Min(), 0});
    Vector2 across = xAxis * area.Width;
    Vector2 up = yAxis * area.Height;
    Vector2 margin;
    // Only a whole picture has the gutter at its edges; around a part lies the rest of the
    // texture.
    if (part == Rect{0, 0, 1, 1}) {
        const Vector2 size = SizeOf(raster->Size);
        // The quad takes the raster's own size and a corner on a whole pixel, so that each texel
        // falls on one pixel and the filter does not blur it.
        if (raster->Exact && OnGrid()) {
            const Vector2 center = corner + (across + up) / 2.0f;
            across = glm::round(glm::normalize(across)) * size.x;
            up = glm::round(glm::normalize(up)) * size.y;
            corner = glm::round(center - (across + up) / 2.0f);
        }
        // Taking in the transparent gutter lets the filter fade the edge out, where the triangle's own would be jagged.
        // A raster stretched along an axis keeps its edge there instead: faded, it would blur over several pixels.
        margin = static_cast<float>(raster->Gutter) / size;
        margin.x = raster->Reduced.x ? 0 : margin.x;
        margin.y = raster->Reduced.y ? 0 : margin.y;
    }
    // Quad and coordinates grow by the same fraction, so the picture itself stays in place. A
    // gutter of 1 on a raster 100 wide gives a margin of 0.01: the quad is 102 pixels wide, with
    // coordinates from -0.01 to 1.01.
    display.List().AddQuad(raster->Texture,
                           QuadOf(corner - across * margin.x - up * margin.y, across * (1 + 2 * margin.x),
                                  up * (1 + 2 * margin.y), raster->Coordinates(part.Min() - margin),
                                  raster->Coordinates(part.Max() + margin), tint));
}

void Painter::DrawMesh(const Mesh& mesh, const Texture* texture, Color color) {
    const Pixel tint = ToPixel(color);
    if (mesh.Triangles.empty() || (tint.A == 0 && purpose == Purpose::Draw))
        return;
    // Must come before TextureExtent and the loop below, which index the lists by each other.
    mesh.Validate();
    const auto raster = texture ? RasterOf(*texture, mesh.TextureExtent()) : Raster{.Size = {1, 1}};
    // The purpose is tested again because a mesh without a texture has a raster whatever the
    // purpose.
    if (!raster || purpose != Purpose::Draw)
        return;

    const bool snap = raster->Exact && OnGrid();
    points.clear();
    for (std::size_t i = 0; i < mesh.Vertices.size(); ++i) {
        const Vector2 exact = ToPixels(mesh.Vertices[i]);
        // Triangles that share a vertex get the same rounded point, so snapping opens no gaps
        // between them.
        const Vector2 at = snap ? glm::round(exact) : exact;
        const Vector2 coordinates = raster->Coordinates(mesh.TextureCoordinates[i]);
        points.push_back({at.x, at.y, coordinates.x, coordinates.y, tint});
    }
    display.List().AddTriangles(raster->Texture, points, mesh.Triangles);
}

void Painter::DrawText(const TextLayout& text, Vector2 topLeft, float em, Color color, Vector2& lastPixelEm) {
    const Pixel tint = ToPixel(color);
    const Vector2 pixelEm = density * em;
    if (purpose != Purpose::Draw || tint.A == 0 || !Drawable(pixelEm))
        return;
    // A zero memory means that no size was drawn before, and counts as steady.
    const bool steady = lastPixelEm == Vector2() || glm::distance(lastPixelEm, pixelEm) < 0.005f;
    lastPixelEm = pixelEm;

    const Vector2 rasterEm = glm::min(steady ? pixelEm : StandardEm(pixelEm), GlyphAtlas::LargestEm);
    // OnGrid also accepts mirrored and quarter-turned axes, so the signs are tested too: snapped
    // glyphs are laid out rightwards and downwards only.
    const bool snap = rasterEm == pixelEm && OnGrid() && xAxis.x > density.x / 2 && yAxis.y < -density.y / 2;
    // Steps in pixels for one pixel of the glyph's raster: text 10 pixels high that borrows glyphs
    // of 11.3 is drawn at 0.88 of their size.
    const Vector2 right = snap ? Vector2(1, 0) : xAxis * em / rasterEm.x;
    const Vector2 down = snap ? Vector2(0, 1) : -yAxis * em / rasterEm.y;
    // From a whole pixel, a glyph keeps its place between pixels, and so its raster, as the text moves.
    const Vector2 start = snap ? glm::round(ToPixels({topLeft, 0})) : ToPixels({topLeft, 0});

    for (const TextLayout::Glyph& glyph : text.Glyphs()) {
        if (!Sees({{topLeft + glyph.Pen * em, 0}, {3 * em, 3 * em, 0}}))
            continue;
        Vector2 pen = (xAxis * glyph.Pen.x + yAxis * glyph.Pen.y) * em;
        // A pen at 12.3 is drawn from pixel 12 with a glyph shifted by 0.3. Rows are rounded
        // instead, so a line keeps one baseline.
        const float shift = snap ? glm::fract(pen.x) : 0;
        if (snap)
            pen = {std::floor(pen.x), std::round(pen.y)};
        const GlyphAtlas::Cell& cell = display.Glyphs().Find(glyph, rasterEm, shift);
        if (cell.Texture == TextureId::None)
            continue;
        const Vector2 corner = start + pen + right * cell.Box.X + down * cell.Box.Y;
        display.List().AddQuad(cell.Texture, QuadOf(corner, right * cell.Box.Width, down * cell.Box.Height,
                                                    cell.Coordinates.Min(), cell.Coordinates.Max(), tint));
    }
}

std::optional<Raster> Painter::RasterOf(const Texture& texture, Vector2 extent) {
    const float fineness = detail * OversamplingFor(extent * density);
    const Vector2 size = extent * density * fineness;
    // A texture cannot be drawn into itself, so the view's own target is left out.
    if (&texture == view.Target || !Drawable(size))
        return std::nullopt;
    if (purpose == Purpose::Warm) {
        // The call stands before `&& warmed` so that it is made even after an earlier picture was
        // not ready; the other way round, the rest would be skipped.
        warmed = display.Pictures().Warm(texture.Source(), size) && warmed;
        return std::nullopt;
    }
    if (purpose == Purpose::LetGo) {
        display.Pictures().LetGo(texture.Source());
        return std::nullopt;
    }
    // The last argument leaves out the object's own scale, which the density contains.
    Raster raster = display.Pictures().Show(texture.Source(), size, extent * view.PixelsPerUnit * fineness);
    // A raster that hit the size limit, or was reduced for quality, is smaller than what it covers.
    raster.Exact = raster.Exact && glm::distance(SizeOf(raster.Size), extent * density) < 1.5f;
    return raster;
}

float Painter::OversamplingFor(Vector2 pixels) const {
    // Filtering blurs a slanted picture by about a pixel. A finer raster hides that; in a large picture nobody sees it.
    constexpr float LargestOversampled = 320;
    // Slanted means that the X axis has a notable part along both pixel directions.
    const bool slanted = std::min(std::abs(xAxis.x), std::abs(xAxis.y)) > GridTolerance * density.x;
    return slanted && std::max(pixels.x, pixels.y) <= LargestOversampled ? 1.5f : 1;
}

bool Painter::OnGrid() const {
    const auto along = [](Vector2 axis, float length) {
        const Vector2 parts = glm::abs(axis) / length;
        // Turning about the vertical keeps the X axis on the grid but shortens it: at 5 degrees
        // the ratio is 0.996, which is turned down.
        return std::min(parts.x, parts.y) < GridTolerance && std::max(parts.x, parts.y) > 0.998f;
    };
    return along(xAxis, density.x) && along(yAxis, density.y);
}

}  // namespace Motor
