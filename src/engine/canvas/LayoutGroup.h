#pragma once

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"
#include "engine/text/TextStyle.h"

#include <optional>

namespace Motor {

/// What an element asks of its parent's layout group. A negative value leaves the answer to its graphic.
class LayoutElement final : public Component {
public:
    static void Describe(Base::TypeBuilder<LayoutElement>& type);

    bool IgnoreLayout = false;
    float MinWidth = -1;
    float MinHeight = -1;
    float PreferredWidth = -1;
    float PreferredHeight = -1;
    float FlexibleWidth = -1;  ///< Its weight when spare room is shared out.
    float FlexibleHeight = -1;
};

/// Lines up the active children in a row or a column. Each gets its minimum size, then as much of its preferred size as
/// there is room for, then its share of the rest.
class LayoutGroup final : public Component {
public:
    static void Describe(Base::TypeBuilder<LayoutGroup>& type);

    bool Vertical = false;
    bool ExpandWidth = true;  ///< Makes every child flexible.
    bool ExpandHeight = true;
    float Spacing = 0;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;
    int LeftPadding = 0;
    int RightPadding = 0;
    int TopPadding = 0;
    int BottomPadding = 0;

    /// The child's rectangle when the group's is `area`. None for a child that takes no part.
    std::optional<Rect> PlaceOf(const SceneObject& child, const Rect& area) const;
};

}  // namespace Motor
