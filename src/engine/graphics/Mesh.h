#pragma once

#include "engine/core/Bounds.h"
#include "engine/resources/Asset.h"

#include <vector>

namespace Motor {

/// Textured triangles. Edit it in place: the next frame shows the change.
class Mesh : public Asset {
public:
    static void Describe(Base::TypeBuilder<Mesh>& type);

    std::vector<Vector3> Vertices;
    std::vector<Vector2> TextureCoordinates;  ///< One for each vertex: 0 to 1 from the texture's bottom left.
    std::vector<int> Triangles;               ///< Three indices each, in either winding.

    void Clear();
    Motor::Bounds Bounds() const;

    /// How many units the whole texture would cover if it were stretched as on the first triangle that shows any of it.
    /// That is the size at which a vector picture is rasterised, so a nine-slice should begin with a corner.
    Vector2 TextureExtent() const;

    /// Whether the triangles cover the upright rectangle of the bounds once over, as a nine-slice does: they lie flat,
    /// leave no gap and do not overlap. Meshes of many triangles are not looked into, and answer false.
    bool FillsBounds() const;

    /// Raises `RangeError` unless the three lists fit each other.
    void Validate() const;
};

}  // namespace Motor
