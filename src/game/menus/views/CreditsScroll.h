#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Ui {
class ActionRunner;
class ScrollController;
}  // namespace Zarel::Ui

/// Rolls the credits once, until the player takes hold of them. It sits beside their scroller.
class CreditsScroll final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<CreditsScroll>& type);

    Motor::Ref<Zarel::Ui::ScrollController> Scroller;
    Motor::Ref<Motor::Transform> ScrollerContent;

private:
    void Start() override;
    void Roll();
    void DragStart();

    Motor::Ref<Zarel::Ui::ActionRunner> runner;
    float contentStartingY = 0;
};
