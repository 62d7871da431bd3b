/*
 * Carries growth down the layout tree and finds the control under a touch. `Resize` adds the
 * change to a node's size and gives it to `ResizeChild` for each child; that works out the child's
 * share on both axes with `AxisLayout`, moves the child and tells its resizable components, so the
 * child's own `Resize` continues the descent. Hit tests walk the same tree with one shared
 * `LayerInfo`, the place to beat. Layer names become comparable numbers through their index in the
 * one list of sorting layers.
 */
#include "ui/layout/SizeBehavior.h"

#include "base/Arithmetic.h"
#include "base/Reflection.h"
#include "engine/core/Log.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/scene/SceneObject.h"
#include "ui/controls/Control.h"
#include "ui/controls/ControlLayer.h"
#include "ui/layout/AxisLayout.h"

#include <algorithm>

namespace Zarel::Ui {
namespace {

using Motor::Vector2;
using enum SizeBehavior::AutosizeMask;
using enum SizeBehavior::RotationType;

bool IsZero(Vector2 vector) {
    return Motor::Approximately(vector, Vector2());
}

SizeBehavior::RotationType RotationOf(const Motor::Transform& transform) {
    // An angle of 350 divides to 3.9, rounds to 4 and wraps to 0, which is unturned.
    return static_cast<SizeBehavior::RotationType>(Base::RoundSaturating(transform.LocalEulerAngles().z / 90) % 4);
}

/// Between a child's axes and its parent's, in either direction.
template <class Pair>
Pair Across(SizeBehavior::RotationType rotation, Pair pair) {
    // The swap is its own inverse, so one function takes sizes to the parent's axes and growth
    // back to the child's.
    return rotation == Rotated90 || rotation == Rotated270 ? Pair(pair.y, pair.x) : pair;
}

// A quarter turn anticlockwise puts the child's bottom edge on the right: its anchor (0.2, 0)
// swaps to (0, 0.2) and becomes (1, 0.2) in the parent.
Vector2 AnchorInParent(SizeBehavior::RotationType rotation, Vector2 ownAnchor) {
    const Vector2 anchor = Across(rotation, ownAnchor);
    return {rotation == Rotated90 || rotation == Rotated180 ? 1 - anchor.x : anchor.x,
            rotation == Rotated180 || rotation == Rotated270 ? 1 - anchor.y : anchor.y};
}

int LayerId(std::string_view name) {
    const auto& names = Motor::SortingLayers::Instance().Names;
    const auto found = std::ranges::find(names, name.empty() ? Motor::SortingLayers::Default : name);
    if (found != names.end())
        return static_cast<int>(found - names.begin());
    Motor::Log::Error("Sorting Layer " + std::string(name) +
                      " is unknown. To fix this error, select the object with your TouchDispatcher in the editor.");
    return 0;
}

}  // namespace

void Describe(Base::TypeBuilder<SizeBehavior::AutosizeMask>& type) {
    type.Enumerator("None", None)
        .Enumerator("FlexibleLeftMargin", FlexibleLeftMargin)
        .Enumerator("FlexibleWidth", FlexibleWidth)
        .Enumerator("FlexibleRightMargin", FlexibleRightMargin)
        .Enumerator("FlexibleTopMargin", FlexibleTopMargin)
        .Enumerator("FlexibleHeight", FlexibleHeight)
        .Enumerator("FlexibleBottomMargin", FlexibleBottomMargin);
}

void SizeBehavior::Describe(Base::TypeBuilder<SizeBehavior>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("LayoutSize", &SizeBehavior::LayoutSize)
        .Field("Anchor", &SizeBehavior::Anchor)
        .Field("AutosizingMask", &SizeBehavior::AutosizingMask)
        .Field("ResizeChildren", &SizeBehavior::ResizeChildren);
    // So that the copy of a tree that has grown is as large as its original.
    type.For(Audience::Templates)
        .Field("InitialSizeApplied", &SizeBehavior::InitialSizeApplied)
        .Field("CurrentSize", &SizeBehavior::currentSize);
    // Set through `Resize`, so a change from the console lays out the children too.
    type.For(Audience::Console).Property("Size", &SizeBehavior::Size, &SizeBehavior::SetSize);
}

void SizeBehavior::ResizeAllComponents(Motor::SceneObject& child, float dw, float dh, Vector2 deltaPosition) {
    for (const auto& resizable : child.GetComponents<IResizable>())
        resizable->Resize({dw, dh}, deltaPosition);
}

void SizeBehavior::UpdateLayerNames(std::vector<std::string> layerNames) {
    Motor::SortingLayers::Instance().Names = std::move(layerNames);
}

void SizeBehavior::Resize(Vector2 delta, Vector2 /*deltaPosition*/) {
    // Comes before the test for zero, so that even an empty resize fixes the size; later changes
    // of `LayoutSize` then leave it alone.
    AdoptDesignSize();
    if (IsZero(delta))
        return;
    currentSize += delta;
    for (const auto& child : Object().Children())
        ResizeChild(child->GetComponent<SizeBehavior>(), delta);
}

void SizeBehavior::ResizeChild(const Motor::Ref<SizeBehavior>& child, Vector2 delta) const {
    if (!child || !ResizeChildren || IsZero(delta))
        return;

    Motor::Transform& transform = child->GetTransform();
    const Motor::Vector3 position = transform.LocalPosition();
    const RotationType rotation = RotationOf(transform);
    // A flag is in the mask if adding it changes nothing: 18 | 2 is still 18, but 18 | 4 is 22.
    const auto has = [mask = child->AutosizingMask](AutosizeMask flag) { return (mask | flag) == mask; };

    // With a parent and child of design widths 100 and 50, all three parts flexible and the child
    // centred, growth of 20 gives the child 20 * 50 / 100 = 10 and each margin 5.
    const auto stretch = [&](int axis, AutosizeMask lowMargin, AutosizeMask highMargin) {
        const AxisLayout layout{
            .ParentSize = LayoutSize[axis],
            .ParentAnchor = Anchor[axis],
            .Size = Across(rotation, child->LayoutSize)[axis],
            .Anchor = AnchorInParent(rotation, child->Anchor)[axis],
            .Scale = Across(rotation, Vector2(transform.LocalScale()))[axis],
            .Position = position[axis],
            .FlexibleSize = Across(rotation, glm::vec<2, bool>(has(FlexibleWidth), has(FlexibleHeight)))[axis],
            .FlexibleLowMargin = has(lowMargin),
            .FlexibleHighMargin = has(highMargin),
        };
        return layout.Stretch(delta[axis]);
    };
    const auto x = stretch(0, FlexibleLeftMargin, FlexibleRightMargin);
    // The y axis points up, so the bottom is the low margin.
    const auto y = stretch(1, FlexibleBottomMargin, FlexibleTopMargin);

    transform.SetLocalPosition({x.Position, y.Position, position.z});
    const Vector2 growth = Across(rotation, Vector2(x.Growth, y.Growth));
    const Vector2 moved = transform.LocalPosition() - position;
    // A child that only moved is told as well, for components that follow its position; its layout
    // node stops at the zero growth.
    if (growth != Vector2() || !IsZero(moved))
        ResizeAllComponents(child->Object(), growth.x, growth.y, moved);
}

Motor::Ref<Control> SizeBehavior::HitTest(const BrisvaleTouch& touch) const {
    LayerInfo best;
    return HitTest(touch, best);
}

SizeBehavior::LayerInfo SizeBehavior::GetLayerInfo(const Motor::Renderer& renderer) {
    return {LayerId(renderer.SortingLayer), renderer.SortingOrder};
}

SizeBehavior::LayerInfo SizeBehavior::GetLayerInfo(const ControlLayer& layer) {
    return {LayerId(layer.LayerName), layer.OrderInLayer};
}

Motor::Ref<Control> SizeBehavior::HitTest(const BrisvaleTouch& touch, LayerInfo& best) const {
    if (!Object().ActiveSelf())
        return nullptr;

    const auto control = GetComponent<Control>();
    std::optional<LayerInfo> place;
    if (const auto layer = GetComponent<ControlLayer>()) {
        place = GetLayerInfo(*layer);
    } else if (const auto renderer = GetComponent<Motor::Renderer>()) {
        place = GetLayerInfo(*renderer);
    } else if (control) {
        Motor::Log::Error("Controls must have renderers or ControlLayers to get at sorting layer information.");
        return nullptr;
    }
    // Layers compare before orders: against a best of (1, 5), (2, 0) passes while (1, 5) fails, so
    // the first of equals stays. Failing here shuts out the children too, as does a control that
    // takes no interaction.
    if ((place && *place <= best) || (control && !control->InteractionEnabled) ||
        !Contains(touch.GetPositionInObject(Object())))
        return nullptr;

    Motor::Ref<Control> hit;
    // The walk passes `best` along, not this node's own place, so a control drawn behind its
    // parent can still win over it.
    for (const auto& child : Object().Children())
        if (const auto node = child->GetComponent<SizeBehavior>())
            if (const auto found = node->HitTest(touch, best))
                hit = found;
    if (hit || !control)
        return hit;
    best = *place;
    return control;
}

bool SizeBehavior::Contains(Vector2 localPoint) const {
    // With the anchor at 0.5, a size of 100 by 40 spans -50 to 50 and -20 to 20.
    const Vector2 low = -Anchor * Size();
    const Vector2 high = (1.0f - Anchor) * Size();
    return localPoint.x >= low.x && localPoint.x <= high.x && localPoint.y >= low.y && localPoint.y <= high.y;
}

void SizeBehavior::AdoptDesignSize() {
    // `Size` must be read before the flag is set, since the flag makes it return `currentSize`.
    currentSize = Size();
    InitialSizeApplied = true;
}

}  // namespace Zarel::Ui
