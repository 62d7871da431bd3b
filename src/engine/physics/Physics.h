#pragma once

#include "engine/physics/BoxCollider.h"

#include <vector>

namespace Motor {

struct RaycastHit {
    Ref<BoxCollider> Collider;
    Vector3 Point;
    float Distance = 0;
};

namespace Physics {

/// Every enabled collider on the ray: the nearest first, and of equally near ones the oldest.
std::vector<RaycastHit> RaycastAll(const Ray& ray);

/// The first of those.
std::optional<RaycastHit> Raycast(const Ray& ray);

}  // namespace Physics
}  // namespace Motor
