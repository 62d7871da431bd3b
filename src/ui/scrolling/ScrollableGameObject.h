#pragma once

#include "engine/scene/Component.h"
#include "ui/layout/IResizable.h"
#include "ui/scrolling/IScrollable.h"

namespace Zarel::Ui {

/// Moves its object with a scroller.
class ScrollableGameObject final : public Motor::Component, public IScrollable, public IResizable {
public:
    static void Describe(Base::TypeBuilder<ScrollableGameObject>& type);

    /// Takes the place where the object was put, and where the layout moves it, for that of the first page.
    bool OffsetAtStartIsZero = false;

    void SetScrollLocation(ScrollController& scrollController, float x, float y) override;
    void Resize(Motor::Vector2 deltaSize, Motor::Vector2 deltaPosition) override;

private:
    void OnCreate() override { AdoptPosition(); }

    void AdoptPosition();

    Motor::Vector2 offset;  ///< The local position on the first page.
    bool adopted = false;
};

}  // namespace Zarel::Ui
