/*
 * Builds, tests and grows boxes by their corners, converting back to the stored centre and size.
 */
#include "engine/core/Bounds.h"

#include <glm/common.hpp>

namespace Motor {

Bounds Bounds::FromCorners(Vector3 min, Vector3 max) {
    return {(min + max) / 2.0f, max - min};
}

bool Bounds::Contains(Vector3 point) const {
    // Clamping leaves a point unchanged only if it is within the box on all axes.
    return glm::clamp(point, Min(), Max()) == point;
}

void Bounds::Encapsulate(Vector3 point) {
    Encapsulate(Bounds{point, {}});
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromCorners(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

}  // namespace Motor
