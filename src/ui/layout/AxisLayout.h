#pragma once

namespace Zarel::Ui {

/// A child and its parent along one of the parent's axes, at their design sizes.
struct AxisLayout {
    struct Result {
        float Growth;
        float Position;
    };

    float ParentSize;
    float ParentAnchor;

    float Size;
    float Anchor;
    float Scale;
    float Position;

    bool FlexibleSize;
    bool FlexibleLowMargin;
    bool FlexibleHighMargin;

    /// What becomes of the child when the parent grows by `amount`. A child with nothing flexible stays where it is.
    Result Stretch(float amount) const;
};

}  // namespace Zarel::Ui
