/*
 * Measures and checks the three public lists of a mesh. Nothing derived is kept, so each call
 * walks the lists afresh and sees edits made in place. TextureExtent relies on lists that fit each
 * other, which is why Painter::DrawMesh calls Validate before it. FillsBounds checks the indices
 * itself, since MeshRenderer::Cover asks it without validating first.
 */
#include "engine/graphics/Mesh.h"

#include "base/Errors.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <ranges>

namespace Motor {

void Mesh::Clear() {
    Vertices.clear();
    TextureCoordinates.clear();
    Triangles.clear();
}

Bounds Mesh::Bounds() const {
    if (Vertices.empty())
        return {};
    Vector3 min = Vertices.front();
    Vector3 max = min;
    for (const Vector3& vertex : Vertices) {
        min = glm::min(min, vertex);
        max = glm::max(max, vertex);
    }
    return Motor::Bounds::FromCorners(min, max);
}

Vector2 Mesh::TextureExtent() const {
    for (std::size_t first = 0; first + 2 < Triangles.size(); first += 3) {
        const auto side = [&](const auto& values, std::size_t corner) {
            return values.at(Triangles[first + corner]) - values.at(Triangles[first]);
        };
        // For corners (0,0), (2,0), (2,1) with coordinates (0,0), (1,0), (1,1), a is (1,0), b is
        // (1,1) and area is 1. Then alongU is (2,0) and alongV is (0,1), so the whole texture
        // covers 2 by 1 units. An area near 0 means that the triangle shows no stretch of texture,
        // and would be divided by below.
        const Vector2 a = side(TextureCoordinates, 1);
        const Vector2 b = side(TextureCoordinates, 2);
        const float area = a.x * b.y - a.y * b.x;
        if (std::abs(area) < 1e-9f)
            continue;
        // The two sides, solved for the steps in space that move U alone and V alone by 1.
        const Vector3 alongU = (side(Vertices, 1) * b.y - side(Vertices, 2) * a.y) / area;
        const Vector3 alongV = (side(Vertices, 2) * a.x - side(Vertices, 1) * b.x) / area;
        if (alongU != Vector3() && alongV != Vector3())
            return {glm::length(alongU), glm::length(alongV)};
    }
    // A zero extent makes Painter::RasterOf find nothing to draw.
    return {};
}

// All triangles lie within the bounds, so if their areas add up to the whole and no two overlap,
// there can be no gap.
bool Mesh::FillsBounds() const {
    // Every pair may be compared further down: 32 triangles make 496 pairs.
    constexpr std::size_t MostTriangles = 32;
    const auto isVertex = [this](int index) { return index >= 0 && index < std::ssize(Vertices); };
    if (Triangles.empty() || Triangles.size() % 3 != 0 || Triangles.size() > 3 * MostTriangles ||
        !std::ranges::all_of(Triangles, isVertex))
        return false;
    const Motor::Bounds bounds = Bounds();
    const float whole = bounds.Size.x * bounds.Size.y;
    // Written as a negation so that NaN is turned down as well.
    if (bounds.Size.z != 0 || !(whole > 0))
        return false;

    using Corners = std::array<Vector2, 3>;
    std::vector<Corners> triangles;
    float covered = 0;
    for (std::size_t first = 0; first < Triangles.size(); first += 3) {
        const auto corner = [&](std::size_t i) {
            return Vector2(Vertices[static_cast<std::size_t>(Triangles[first + i])]);
        };
        const Corners triangle{corner(0), corner(1), corner(2)};
        const Vector2 a = triangle[1] - triangle[0];
        const Vector2 b = triangle[2] - triangle[0];
        // Triangles without area hide nothing, and are left out so that they cannot count as
        // overlapping. Taking the absolute value admits either winding.
        if (const float area = std::abs(a.x * b.y - a.y * b.x) / 2; area > 0) {
            covered += area;
            triangles.push_back(triangle);
        }
    }
    const float tolerance = 1e-4f * std::max(bounds.Size.x, bounds.Size.y);
    if (std::abs(covered - whole) > 1e-4f * whole)
        return false;

    // Triangles that share no inner point are parted along one of their sides.
    const auto apart = [&](const Corners& one, const Corners& other) {
        for (const Corners* sides : {&one, &other}) {
            for (std::size_t i = 0; i < 3; ++i) {
                const Vector2 side = (*sides)[(i + 1) % 3] - (*sides)[i];
                const Vector2 normal(-side.y, side.x);
                const auto span = [&](const Corners& triangle) {
                    const auto [low, high] = std::ranges::minmax(
                        triangle | std::views::transform([&](Vector2 p) { return glm::dot(p, normal); }));
                    return std::pair(low, high);
                };
                const auto [lowA, highA] = span(one);
                const auto [lowB, highB] = span(other);
                // The normal is as long as the side, which scales the spans, so the slack is
                // scaled alike. It lets neighbours with a common side count as apart despite
                // rounding.
                const float slack = tolerance * glm::length(normal);
                if (highA <= lowB + slack || highB <= lowA + slack)
                    return true;
            }
        }
        return false;
    };
    // The sum alone does not suffice: the same half of a square given twice adds up to the whole,
    // yet leaves the other half bare.
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        for (std::size_t j = i + 1; j < triangles.size(); ++j) {
            if (!apart(triangles[i], triangles[j]))
                return false;
        }
    }
    return true;
}

void Mesh::Validate() const {
    const auto isVertex = [this](int index) { return index >= 0 && index < std::ssize(Vertices); };
    if (TextureCoordinates.size() != Vertices.size() || Triangles.size() % 3 != 0 ||
        !std::ranges::all_of(Triangles, isVertex))
        throw Base::RangeError("The triangles and texture coordinates of the mesh \"" + Name + "\" miss its vertices");
}

}  // namespace Motor
