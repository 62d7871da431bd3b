#pragma once

#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Motor {

/// A box that rays hit while it is enabled. It moves, turns and scales with its object.
class BoxCollider final : public Component {
public:
    static void Describe(Base::TypeBuilder<BoxCollider>& type);

    Vector3 Center;
    Vector3 Size{1, 1, 1};

    /// How far along the ray it is first met; 0 from inside.
    std::optional<float> DistanceAlong(const Ray& ray) const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Motor
