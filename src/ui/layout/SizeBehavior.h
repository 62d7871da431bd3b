#pragma once

#include "engine/scene/Component.h"
#include "ui/cameras/AreaCamera.h"
#include "ui/layout/IResizable.h"

#include <compare>
#include <limits>
#include <vector>

namespace Motor {
class Renderer;
}

namespace Zarel::Ui {

class BrisvaleTouch;
class Control;
class ControlLayer;

/// A node of the layout tree: a rectangle that takes a share of its parent's growth by springs and struts, and that
/// hit tests walk through. Shares are always worked out from design sizes, whatever earlier resizes did.
class SizeBehavior : public Motor::Component, public IResizable, public ILayoutArea {
public:
    /// What may stretch. On a turned object the width and height are its own, and the margins its parent's.
    enum class AutosizeMask {
        None = 0,
        FlexibleLeftMargin = 1,
        FlexibleWidth = 2,
        FlexibleRightMargin = 4,
        FlexibleTopMargin = 8,
        FlexibleHeight = 16,
        FlexibleBottomMargin = 32,
    };

    /// To the nearest quarter turn, anticlockwise.
    enum class RotationType { NotRotated, Rotated90, Rotated180, Rotated270 };

    /// A place in the drawing order; at first, behind everything.
    struct LayerInfo {
        int LayerID = std::numeric_limits<int>::min();
        int OrderInLayer = std::numeric_limits<int>::min();

        auto operator<=>(const LayerInfo&) const = default;
    };

    static void Describe(Base::TypeBuilder<SizeBehavior>& type);

    /// Tells every `IResizable` on the object, in order.
    static void ResizeAllComponents(Motor::SceneObject& child, float dw, float dh, Motor::Vector2 deltaPosition);

    /// Names the sorting layers, back to front. Drawing and hit tests go by the one list.
    static void UpdateLayerNames(std::vector<std::string> layerNames);

    // Changing these lays nothing out.
    Motor::Vector2 LayoutSize;          ///< The design size.
    Motor::Vector2 Anchor{0.5f, 0.5f};  ///< The point at the object's origin, in fractions from the bottom left.
    AutosizeMask AutosizingMask = AutosizeMask::None;
    bool ResizeChildren = true;

    /// Set at creation or by the first resize. Until then the size is the design size.
    bool InitialSizeApplied = false;

    Motor::Vector2 Size() const final { return InitialSizeApplied ? currentSize : LayoutSize; }
    void SetSize(Motor::Vector2 size) { Resize(size - Size(), {}); }
    void Resize(Motor::Vector2 delta, Motor::Vector2 deltaPosition) final;

    /// Lays a child out for all that this node has grown since its design, or for one change of it.
    void ResizeChild(const Motor::Ref<SizeBehavior>& child) const { ResizeChild(child, Size() - LayoutSize); }
    void ResizeChild(const Motor::Ref<SizeBehavior>& child, Motor::Vector2 delta) const;

    /// The control under the touch, here or below. An inner control wins over the one around it; otherwise the one
    /// drawn on top does, and of equals the first in the tree. Nothing outside a node's rectangle is reached.
    Motor::Ref<Control> HitTest(const BrisvaleTouch& touch) const;

protected:
    /// An unknown sorting layer is logged, and counts as the rearmost.
    static LayerInfo GetLayerInfo(const Motor::Renderer& renderer);
    static LayerInfo GetLayerInfo(const ControlLayer& layer);

    /// `best` is the place of the topmost control that the walk has found so far.
    virtual Motor::Ref<Control> HitTest(const BrisvaleTouch& touch, LayerInfo& best) const;

    /// The edges belong to the rectangle.
    bool Contains(Motor::Vector2 localPoint) const;

private:
    void OnCreate() override { AdoptDesignSize(); }
    void CenterAnchor() final { Anchor = {0.5f, 0.5f}; }

    void AdoptDesignSize();

    Motor::Vector2 currentSize;
};

void Describe(Base::TypeBuilder<SizeBehavior::AutosizeMask>& type);

constexpr SizeBehavior::AutosizeMask operator|(SizeBehavior::AutosizeMask left, SizeBehavior::AutosizeMask right) {
    return static_cast<SizeBehavior::AutosizeMask>(static_cast<int>(left) | static_cast<int>(right));
}

}  // namespace Zarel::Ui
