/*
 * Converts points between the world, a camera's viewport and the screen. Each conversion goes
 * through the camera's own axes, with `ViewSize` giving the units in view and `ScreenRect` the
 * pixels they fall on. Enabling and disabling the camera moves it in and out of the roster that
 * `Main` searches.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/Screen.h"
#include "engine/graphics/Roster.h"
#include "engine/scene/SceneObject.h"

namespace Motor {

Ref<Camera> Camera::Main() {
    for (Camera* camera : Roster<Camera>::Members()) {
        if (camera->Object().Tag == SceneObject::MainCameraTag)
            return camera;
    }
    return nullptr;
}

float Camera::Aspect() const {
    const Rect area = ScreenRect();
    // A set aspect wins; an area without height counts as square rather than dividing by zero.
    return aspect.value_or(area.Height > 0 ? area.Width / area.Height : 1);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 seen = GetTransform().InverseTransformDirection(world - GetTransform().Position());
    // The camera's axis is the middle of the viewport: in a view 16 units wide, a point 4 to the
    // right lies at 4 / 16 + 0.5 = 0.75.
    return seen * Reciprocal({ViewSize(), 1}) + Vector3(0.5f, 0.5f, 0);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Rect area = ScreenRect();
    return Vector3(area.Min(), 0) + WorldToViewportPoint(world) * Vector3(area.Size(), 1);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect area = ScreenRect();
    // Measured from the area's centre, so the 0.5 above is not needed here; z stays in world
    // units.
    const Vector3 seen = (screen - Vector3(area.Center(), 0)) * Reciprocal({area.Size(), 1}) * Vector3(ViewSize(), 1);
    return GetTransform().Position() + GetTransform().TransformDirection(seen);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    return {ScreenToWorldPoint({screen, NearClipPlane}), GetTransform().TransformDirection({0, 0, 1})};
}

void Camera::OnEnable() {
    Roster<Camera>::Join(*this);
}

void Camera::OnDisable() {
    Roster<Camera>::Leave(*this);
}

Rect Camera::ScreenRect() const {
    if (TargetTexture)
        return Rect::FromCorners({}, TargetTexture->Size());
    return Rect::FromCorners(Viewport.Min() * Screen::Size(), Viewport.Max() * Screen::Size());
}

Vector2 Camera::ViewSize() const {
    return 2 * OrthographicSize * Vector2(Aspect(), 1);
}

}  // namespace Motor
