#pragma once

#include "engine/scene/Component.h"

class IResizable;

namespace Zarel::Ui {
class ScrollController;
}

/// The thumb of a scroll bar. It runs along the nearest layout node above it, and shortens when the content is pulled
/// past an end.
class VScrollbar final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<VScrollbar>& type);

    Motor::Ref<Zarel::Ui::ScrollController> Scroller;

private:
    void Start() override;
    void Update() override;

    float viewHeight = 0;
    float currentHeight = 0;
    Motor::Ref<IResizable> mySize;
};
