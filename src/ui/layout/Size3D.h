#pragma once

#include "ui/layout/SizeBehavior.h"

namespace Motor {
class Camera;
}

namespace Zarel::Ui {

/// A layout node whose touches go, not to its children, but to the control on the first collider under the finger.
class Size3D final : public SizeBehavior {
public:
    static void Describe(Base::TypeBuilder<Size3D>& type);

    Motor::Ref<Motor::Camera> Camera3D;  ///< Casts the rays.

    using SizeBehavior::HitTest;

private:
    Motor::Ref<Control> HitTest(const BrisvaleTouch& touch, LayerInfo& best) const override;
};

}  // namespace Zarel::Ui
