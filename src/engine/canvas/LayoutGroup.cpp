/*
 * Works out the rectangle of one child in a row or column, from scratch for each question and
 * without storing anything. PlaceOf gathers the children that take part, adds up their demands
 * along the line and then walks it, summing lengths and gaps, until it meets the child in
 * question. Both passes ask DemandOf, and their answers must agree, or the shares would not match
 * the total.
 */
#include "engine/canvas/LayoutGroup.h"

#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/SceneObject.h"

#include <glm/common.hpp>

#include <algorithm>

namespace Motor {
namespace {

/// What a child asks for along one axis.
struct Demand {
    float Min = 0;
    float Preferred = 0;
    float Flexible = 0;

    /// Its length when it shares `room` with others, and all together ask for `total`.
    float ShareOf(float room, const Demand& total) const {
        // Two children with minimum 20 and preferred size 60 in a room of 80 are halfway between
        // the totals 40 and 120, so each gets 40. In a room of 200 the spare 80 goes by weight: 1
        // and 3 give 80 and 120.
        const float spare = std::max(0.0f, room - total.Preferred);
        return Lerp(Min, Preferred, InverseLerp(total.Min, total.Preferred, room)) +
               (Flexible > 0 ? spare * Flexible / total.Flexible : 0);
    }
};

bool TakesPart(const SceneObject& child) {
    const auto element = child.GetComponent<LayoutElement>();
    // A disabled layout element counts as absent, here and in DemandOf.
    return child.ActiveSelf() && child.GetComponent<RectTransform>() &&
           !(element && element->Enabled() && element->IgnoreLayout);
}

Demand DemandOf(const SceneObject& child, int axis, const LayoutGroup& group) {
    Demand demand;
    if (const auto graphic = child.GetComponent<Graphic>())
        demand.Preferred = graphic->PreferredSize()[axis];
    if (const auto element = child.GetComponent<LayoutElement>(); element && element->Enabled()) {
        const auto given = [axis](Vector2 value, float otherwise) { return value[axis] < 0 ? otherwise : value[axis]; };
        demand = {given({element->MinWidth, element->MinHeight}, 0),
                  given({element->PreferredWidth, element->PreferredHeight}, demand.Preferred),
                  given({element->FlexibleWidth, element->FlexibleHeight}, 0)};
    }
    // A minimum of 50 lifts a preferred size of 30 to 50, so that ShareOf never shrinks a child
    // below its minimum as room grows.
    demand.Preferred = std::max(demand.Preferred, demand.Min);
    if (axis == 0 ? group.ExpandWidth : group.ExpandHeight)
        demand.Flexible = std::max(demand.Flexible, 1.0f);
    return demand;
}

}  // namespace

std::optional<Rect> LayoutGroup::PlaceOf(const SceneObject& child, const Rect& area) const {
    std::vector<Ref<SceneObject>> line = Object().Children();
    std::erase_if(line, [](const Ref<SceneObject>& other) { return !TakesPart(*other); });
    if (Vertical)  // A column begins at the top, where y is highest.
        std::ranges::reverse(line);

    const int along = Vertical ? 1 : 0;
    const int across = 1 - along;
    const Rect inner = Rect::FromCorners(area.Min() + Vector2(LeftPadding, BottomPadding),
                                         area.Max() - Vector2(RightPadding, TopPadding));
    // There is one gap fewer than children: three of them with a spacing of 10 leave 300 of 320.
    const float room = inner.Size()[along] - Spacing * static_cast<float>(std::ssize(line) - 1);

    Demand total;
    for (const Ref<SceneObject>& other : line) {
        const Demand demand = DemandOf(*other, along, *this);
        total = {total.Min + demand.Min, total.Preferred + demand.Preferred, total.Flexible + demand.Flexible};
    }

    const Vector2 alignment = FractionsOf(ChildAlignment);
    Vector2 corner = inner.Min();
    // Whatever the children together leave unused goes before the first one by the alignment's
    // fraction: 100 left over at 0.5 moves the start by 50.
    corner[along] += (room - total.ShareOf(room, total)) * alignment[along];
    for (const Ref<SceneObject>& other : line) {
        Vector2 size;
        size[along] = DemandOf(*other, along, *this).ShareOf(room, total);
        if (other.Get() == &child) {
            const Demand breadth = DemandOf(child, across, *this);
            // Across the line the child shares with nobody, so its own demand is also the total.
            // If flexible, it takes all the spare breadth.
            size[across] = breadth.ShareOf(inner.Size()[across], breadth);
            corner[across] += (inner.Size()[across] - size[across]) * alignment[across];
            return Rect::FromCorners(corner, corner + size);
        }
        corner[along] += size[along] + Spacing;
    }
    return std::nullopt;
}

}  // namespace Motor
