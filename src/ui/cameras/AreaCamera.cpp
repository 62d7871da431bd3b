/*
 * Fits a camera to the part of a layout area that shows within the main camera's view. The area is
 * measured in fractions of the screen and cut at its edge, and the result sets the viewport, the
 * orthographic size and a shift of the transform. That shift is remembered, because the next fit
 * must take it off again to find where the area really is.
 */
#include "ui/cameras/AreaCamera.h"

#include "base/Reflection.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Transform.h"

namespace Zarel::Ui {
namespace {

using Motor::Vector2;
using Motor::Vector3;

/// What shows of an area along one axis, in fractions of the screen.
struct VisibleSpan {
    float Start;
    float Length;
    float Shift;  ///< From the middle of the area to the middle of this.
};

// A middle of 0.1 and a length of 0.4 start at -0.1, which gives start 0, length 0.3 and shift
// 0.05. An area wholly outside gets a length of 0 or less, which the caller reads as not on
// screen.
VisibleSpan CutAtScreen(float middle, float length) {
    const float start = middle - length / 2;
    if (start < 0)
        return {0, length + start, -start / 2};
    if (const float excess = start + length - 1; excess > 0)
        return {start, length - excess, -excess / 2};
    return {start, length, 0};
}

}  // namespace

void AreaCamera::Describe(Base::TypeBuilder<AreaCamera>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
}

void AreaCamera::Start() {
    FitViewport();
}

void AreaCamera::LateUpdate() {
    const Motor::Transform& transform = GetTransform();
    if (!Motor::Approximately(Vector2(transform.Position()), setPosition) ||
        !Motor::Approximately(GetComponent<ILayoutArea>()->Size(), setSize) ||
        !Motor::Approximately(transform.WorldScale(), lastScale))
        FitViewport();
}

void AreaCamera::FitViewport() {
    const auto main = Motor::Camera::Main();
    if (!main)
        return;

    Motor::Transform& transform = GetTransform();
    ILayoutArea& area = *GetComponent<ILayoutArea>();
    area.CenterAnchor();
    // Without taking off the last shift, shifts would add up from fit to fit.
    const Vector3 position = transform.Position() - Vector3(positionOffset, 0);
    setPosition = position;
    setSize = area.Size();
    lastScale = transform.WorldScale();

    // The orthographic size is half the height: 5 with an aspect of 1.6 gives a view of 16 by 10
    // world units.
    const Vector2 view = 2 * main->OrthographicSize * Vector2(main->Aspect(), 1);
    // The main camera's own position maps to 0.5; an area 4 units to its right in a view 16 wide
    // has its middle at 0.75.
    const Vector2 middle = 0.5f + (setPosition - Vector2(main->GetTransform().Position())) / view;
    const Vector2 size = setSize * Vector2(lastScale) / view;
    const VisibleSpan x = CutAtScreen(middle.x, size.x);
    const VisibleSpan y = CutAtScreen(middle.y, size.y);
    const bool onScreen = x.Length > 0 && y.Length > 0;

    Motor::Camera& camera = *GetComponent<Motor::Camera>();
    camera.SetEnabled(onScreen);
    if (onScreen) {
        // Scaled with the visible height, so that world units appear as large here as in the main
        // camera.
        camera.OrthographicSize = view.y * y.Length / 2;
        camera.Viewport = {x.Start, y.Start, x.Length, y.Length};
    }
    // Turns the shift from screen fractions into world units. Off screen it is zero, which puts
    // the transform back at the area's own position.
    positionOffset = onScreen ? Vector2(x.Shift, y.Shift) * view : Vector2();
    transform.SetPosition(position + Vector3(positionOffset, 0));
}

}  // namespace Zarel::Ui
