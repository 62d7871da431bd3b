#pragma once

#include "engine/graphics/Mesh.h"

#include <memory>

namespace Testing {

/// A square of one unit around the origin that shows a whole texture.
inline std::shared_ptr<Motor::Mesh> Quad() {
    auto quad = std::make_shared<Motor::Mesh>();
    quad->Name = "Quad";
    quad->TextureCoordinates = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (const Motor::Vector2& corner : quad->TextureCoordinates)
        quad->Vertices.emplace_back(corner - 0.5f, 0);
    quad->Triangles = {0, 1, 2, 2, 1, 3};
    return quad;
}

}  // namespace Testing
