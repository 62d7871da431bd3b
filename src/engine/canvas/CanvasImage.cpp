/*
 * Turns the image's settings into one mesh in the coordinates of the given area and hands it to
 * the painter. Draw picks the sprite, fits the area and then goes one of two ways: nine slices for
 * a bordered sprite that is filled completely, otherwise a fan over the filled share. Both
 * describe their points as fractions from 0 to 1 with y pointing up. AddPoint applies such
 * fractions to the area and to the sprite's part of the texture, so a partly filled picture is
 * cropped and not squeezed.
 */
#include "engine/canvas/CanvasImage.h"

#include "engine/graphics/Mesh.h"
#include "engine/graphics/Painter.h"

#include <glm/common.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Motor {
namespace {

/// Builds a mesh from points given as fractions of an area and of a part of a texture.
struct Shape {
    Rect Area;
    Rect Part;
    Motor::Mesh Mesh{};

    void AddFan(const std::vector<Vector2>& points) {
        for (const Vector2& point : points)
            AddPoint(point, point);
        // Each triangle joins point 0 with two neighbours: four points give 0,1,2 and 0,2,3. The
        // indices count from 0, so a shape can take only one fan or one nine-slice.
        for (int last = 2; last < std::ssize(points); ++last)
            Mesh.Triangles.insert(Mesh.Triangles.end(), {0, last - 1, last});
    }

    /// The arguments are the corners of the middle cell.
    void AddNineSlice(const Rect& ofArea, const Rect& ofPart) {
        const auto lines = [](const Rect& cell) { return std::array{Vector2(0), cell.Min(), cell.Max(), Vector2(1)}; };
        const auto places = lines(ofArea);
        const auto sources = lines(ofPart);
        // The points run row by row from the bottom left, so `point + 4` lies right above `point`.
        // The last column and row only close the cells before them, which leaves nine cells.
        for (int point = 0; point < 16; ++point) {
            const int column = point % 4;
            const int row = point / 4;
            AddPoint({places[column].x, places[row].y}, {sources[column].x, sources[row].y});
            if (column < 3 && row < 3)
                Mesh.Triangles.insert(Mesh.Triangles.end(),
                                      {point, point + 4, point + 1, point + 1, point + 4, point + 5});
        }
    }

    void AddPoint(Vector2 ofArea, Vector2 ofPart) {
        Mesh.Vertices.emplace_back(Area.Min() + ofArea * Area.Size(), 0);
        Mesh.TextureCoordinates.push_back(Part.Min() + ofPart * Part.Size());
    }
};

/// Where a clock's hand leaves the unit square after that share of a turn.
Vector2 OnEdge(float turn) {
    const Vector2 hand(std::sin(2 * Pi * turn), std::cos(2 * Pi * turn));
    // Dividing by the larger component pushes the hand out to the edge: an eighth of a turn gives
    // (0.71, 0.71) and so the corner (1, 1). That component is never near 0, since the hand has
    // length 1.
    return 0.5f + hand / (2 * std::max(std::abs(hand.x), std::abs(hand.y)));
}

std::vector<Vector2> FilledShare(FillMethod method, float amount) {
    if (method != FillMethod::Radial) {
        const Vector2 end = method == FillMethod::Horizontal ? Vector2(amount, 1) : Vector2(1, amount);
        return {{0, 0}, {0, end.y}, end, {end.x, 0}};
    }
    std::vector<Vector2> fan{{0.5f, 0.5f}, OnEdge(0)};
    // The square's corners lie at 0.125, 0.375, 0.625 and 0.875 of a turn. Without those already
    // passed, the fan would cut them off. Half a turn gives the centre, the top, two corners and
    // the bottom.
    for (float corner = 0.125f; corner < amount; corner += 0.25f)
        fan.push_back(OnEdge(corner));
    fan.push_back(OnEdge(amount));
    return fan;
}

/// What the border leaves of a rectangle of that size, in fractions. Bands that would overlap shrink.
Rect MiddleOf(Vector2 size, const SpriteBorder& border) {
    const Vector2 low(border.Left, border.Bottom);
    const Vector2 high(border.Right, border.Top);
    // Borders of 10 and 10 on a width of 100 give 0.1 and 0.9. On a width of 10 they are divided
    // by 20 instead, so both lines meet at 0.5.
    const Vector2 whole = glm::max(size, low + high);
    return Rect::FromCorners(low / whole, 1.0f - high / whole);
}

Rect FitInside(const Rect& area, Vector2 proportions) {
    const Vector2 half = proportions * std::min(area.Width / proportions.x, area.Height / proportions.y) / 2.0f;
    return Rect::FromCorners(area.Center() - half, area.Center() + half);
}

}  // namespace

Vector2 CanvasImage::PreferredSize() const {
    const auto& sprite = Shown();
    return sprite ? sprite->Rect.Size() : Vector2();
}

void CanvasImage::Draw(Painter& painter, const Rect& area, Motor::Color tint) const {
    // Put as a negation so that NaN is turned away as well.
    if (!(fillAmount > 0 && area.Width > 0 && area.Height > 0))
        return;
    const auto& sprite = Shown();
    Shape shape{sprite && PreserveAspect ? FitInside(area, sprite->Rect.Size()) : area,
                sprite ? sprite->TextureCoordinates() : Rect{0, 0, 1, 1}};
    if (sprite && !sprite->Border.Empty() && fillAmount == 1)
        shape.AddNineSlice(MiddleOf(shape.Area.Size(), sprite->Border), MiddleOf(sprite->Rect.Size(), sprite->Border));
    else
        shape.AddFan(FilledShare(FillMethod, fillAmount));
    painter.DrawMesh(shape.Mesh, sprite ? sprite->Texture().get() : nullptr, tint);
}

}  // namespace Motor
