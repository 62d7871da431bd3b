#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Ui {

/// At its start, grows the layout tree to fill the view of the camera beside it. It never shrinks it.
class ResizeRootUI final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<ResizeRootUI>& type);

    Motor::Ref<Motor::SceneObject> RootObject;

private:
    void Start() override;
};

}  // namespace Zarel::Ui
