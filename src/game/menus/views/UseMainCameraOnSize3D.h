#pragma once

#include "engine/scene/Component.h"

/// Gives the `Size3D` beside it the main camera, to which a template cannot refer.
class UseMainCameraOnSize3D final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<UseMainCameraOnSize3D>& type);

private:
    void OnCreate() override;
};
