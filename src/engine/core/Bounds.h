#pragma once

#include "engine/core/Math.h"

namespace Motor {

/// A box along the axes.
struct Bounds {
    static void Describe(Base::TypeBuilder<Bounds>& type);

    Vector3 Center;
    Vector3 Size;

    static Bounds FromCorners(Vector3 min, Vector3 max);

    Vector3 Extents() const { return Size / 2.0f; }
    Vector3 Min() const { return Center - Extents(); }
    Vector3 Max() const { return Center + Extents(); }

    /// The faces belong to the box.
    bool Contains(Vector3 point) const;

    /// Grows just enough to hold it.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);

    bool operator==(const Bounds&) const = default;
};

}  // namespace Motor
