/*
 * A half-line whose points are reached by distance from its origin.
 */
#pragma once

#include "engine/core/Math.h"

namespace Motor {

struct Ray {
    Vector3 Origin;
    Vector3 Direction{0, 0, 1};  ///< Of length 1.

    Vector3 At(float distance) const { return Origin + Direction * distance; }
};

}  // namespace Motor
