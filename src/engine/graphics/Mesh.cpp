#include "engine/graphics/Mesh.h"

#include "base/Errors.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace Motor {

std::shared_ptr<Mesh> Mesh::Quad() {
    auto quad = std::make_shared<Mesh>();
    quad->Name = "Quad";
    quad->TextureCoordinates = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const Vector2& corner : quad->TextureCoordinates)
        quad->Vertices.emplace_back(corner - 0.5f, 0);
    quad->Triangles = {0, 1, 2, 2, 1, 3};
    return quad;
}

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
    return {};
}

void Mesh::Validate() const {
    const auto isVertex = [this](int index) { return index >= 0 && index < std::ssize(Vertices); };
    if (TextureCoordinates.size() != Vertices.size() || Triangles.size() % 3 != 0 ||
        !std::ranges::all_of(Triangles, isVertex))
        throw Base::RangeError("The triangles and texture coordinates of the mesh \"" + Name + "\" miss its vertices");
}

}  // namespace Motor
