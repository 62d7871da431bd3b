#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Ui {

class ScrollController;

/// The part of a section that folds away.
class CollapsableGameObject final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<CollapsableGameObject>& type);

    float Height = 0;  ///< When open.
};

/// Folds a section of a list, moves the later sections under the same parent to suit, and makes the scroller's range
/// follow. It answers the messages "Collapse" and "Expand".
class CollapseController final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<CollapseController>& type);

    int Index = 0;  ///< The section's place in its list.
    Motor::Ref<Motor::SceneObject> CollapseButton;
    Motor::Ref<Motor::SceneObject> ExpandButton;
    Motor::Ref<ScrollController> Scroller;  ///< Optional, and without paging.
    Motor::Ref<CollapsableGameObject> Target;

    bool Collapsed() const { return collapsed; }
    void SetCollapsed(bool value);

    void Collapse() { SetCollapsed(true); }
    void Expand() { SetCollapsed(false); }

private:
    bool collapsed = false;
};

}  // namespace Zarel::Ui
