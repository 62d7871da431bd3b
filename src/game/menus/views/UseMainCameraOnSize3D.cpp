/*
 * Sets the camera on the `Size3D` once, at creation, so a main camera that is chosen later is not
 * picked up.
 */
#include "game/menus/views/UseMainCameraOnSize3D.h"

#include "base/Reflection.h"
#include "engine/graphics/Camera.h"
#include "ui/layout/Size3D.h"

void UseMainCameraOnSize3D::Describe(Base::TypeBuilder<UseMainCameraOnSize3D>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
}

void UseMainCameraOnSize3D::OnCreate() {
    GetComponent<Zarel::Ui::Size3D>()->Camera3D = Motor::Camera::Main();
}
