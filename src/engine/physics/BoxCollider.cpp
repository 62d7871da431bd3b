#include "engine/physics/BoxCollider.h"

#include "base/Reflection.h"
#include "engine/graphics/Roster.h"
#include "engine/scene/Transform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <limits>

namespace Motor {

void BoxCollider::Describe(Base::TypeBuilder<BoxCollider>& type) {
    using enum Base::Audience;
    type.Extends<Component>().Constructible(Templates);
    type.For(Templates | Console).Field("Center", &BoxCollider::Center).Field("Size", &BoxCollider::Size);
}

std::optional<float> BoxCollider::DistanceAlong(const Ray& ray) const {
    // Only the rotation is undone, and the box is scaled instead: that keeps distances, and works for a scale of 0.
    const Transform& place = GetTransform();
    const Vector3 origin = place.InverseTransformDirection(ray.Origin - place.TransformPoint(Center));
    const Vector3 direction = place.InverseTransformDirection(ray.Direction);
    const Vector3 half = glm::abs(Size * place.WorldScale()) / 2.0f;

    // The ray is inside the box where it is between all three pairs of faces.
    float enters = 0;
    float leaves = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > half[axis])
                return std::nullopt;
            continue;
        }
        const float low = (-half[axis] - origin[axis]) / direction[axis];
        const float high = (half[axis] - origin[axis]) / direction[axis];
        enters = std::max(enters, std::min(low, high));
        leaves = std::min(leaves, std::max(low, high));
    }
    return enters <= leaves ? std::optional(enters) : std::nullopt;
}

void BoxCollider::OnEnable() {
    Roster<BoxCollider>::Join(*this);
}

void BoxCollider::OnDisable() {
    Roster<BoxCollider>::Leave(*this);
}

}  // namespace Motor
