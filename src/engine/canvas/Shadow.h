#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Motor {

/// Draws the graphic beside it once more, behind it and displaced.
class Shadow : public Component {
public:
    static void Describe(Base::TypeBuilder<Shadow>& type);

    Color EffectColor{0, 0, 0, 0.5f};
    Vector2 EffectDistance{1, -1};
    bool UseGraphicAlpha = true;

    virtual std::vector<Vector2> Offsets() const { return {EffectDistance}; }
};

/// A shadow towards all four corners.
class Outline final : public Shadow {
public:
    static void Describe(Base::TypeBuilder<Outline>& type);

    std::vector<Vector2> Offsets() const override {
        const Vector2 mirrored(EffectDistance.x, -EffectDistance.y);
        return {EffectDistance, mirrored, -EffectDistance, -mirrored};
    }
};

}  // namespace Motor
