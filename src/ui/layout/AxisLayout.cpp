#include "ui/layout/AxisLayout.h"

#include <algorithm>
#include <cmath>

namespace Zarel::Ui {
namespace {

constexpr float LeastFlexibleSpan = 1e-5f;
constexpr float LeastFreeSpace = 0.1f;

}  // namespace

AxisLayout::Result AxisLayout::Stretch(float amount) const {
    if (!FlexibleSize && !FlexibleLowMargin && !FlexibleHighMargin)
        return {0, Position};

    // Measured from the parent's low edge. Under a negative scale the child's edges change places.
    const float scale = FlexibleSize && Scale == 0 ? 1 : Scale;
    const float extent = scale * Size;
    const float origin = Position + ParentSize * ParentAnchor;
    const auto [lowEdge, highEdge] = std::minmax({origin - Anchor * extent, origin + (1 - Anchor) * extent});

    // The child takes the share of the growth that its size has in all that is flexible.
    const float flexibleSpan = (FlexibleHighMargin ? ParentSize : highEdge) - (FlexibleLowMargin ? 0 : lowEdge);
    const float growth = FlexibleSize && std::abs(flexibleSpan) > LeastFlexibleSpan ? amount * Size / flexibleSpan : 0;

    const float growthBelowOrigin = (scale > 0 ? Anchor : Anchor - 1) * scale * growth;
    const float growthAboveOrigin = (scale > 0 ? 1 - Anchor : -Anchor) * scale * growth;

    float shift = growthBelowOrigin;
    if (FlexibleLowMargin && FlexibleHighMargin) {
        const float freeSpace = ParentSize - extent;
        const float lowShare = std::abs(freeSpace) < LeastFreeSpace ? 0.5f : lowEdge / freeSpace;
        shift += (freeSpace + amount - scale * growth) * lowShare - lowEdge;
    } else if (FlexibleLowMargin) {
        shift = amount - growthAboveOrigin;
    }
    return {growth, Position + shift - amount * ParentAnchor};
}

}  // namespace Zarel::Ui
