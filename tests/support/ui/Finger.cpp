/*
 * Turns presses, moves, holds and lifts into touch events on the shared input queue, stepping the
 * world after each event so that it is handled before the next. Spots become screen pixels through
 * the main camera, which must therefore exist first. The last pixel is remembered, so a lift
 * happens where the finger last went.
 */
#include "support/ui/Finger.h"

#include "base/Arithmetic.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputQueue.h"
#include "engine/physics/BoxCollider.h"
#include "ui/layout/SizeBehavior.h"

namespace Testing {
namespace {

Motor::Vector3 LocalMiddle(const Motor::SceneObject& object) {
    if (const auto node = object.GetComponent<Zarel::Ui::SizeBehavior>())
        return {(0.5f - node->Anchor) * node->Size(), 0};
    const auto collider = object.GetComponent<Motor::BoxCollider>();
    return collider ? collider->Center : Motor::Vector3();
}

Motor::Vector2 PixelAt(Motor::Vector2 point) {
    return Motor::Camera::Main()->WorldToScreenPoint({point, 0});
}

}  // namespace

Finger::Spot::Spot(const Motor::SceneObject& object)
    : Motor::Vector2(object.GetTransform().TransformPoint(LocalMiddle(object))) {}

Finger& Finger::Press(Spot spot) {
    pixel = PixelAt(spot);
    Motor::InputQueue::Instance().FingerDown(id, pixel);
    world.Step();
    return *this;
}

Finger& Finger::MoveTo(Spot spot, float seconds) {
    // The old pixel becomes the start while the goal is already stored, so a later Lift uses the
    // goal.
    const Motor::Vector2 from = std::exchange(pixel, PixelAt(spot));
    const int steps = std::max(1, Base::Round(seconds / World::FrameSeconds));
    for (int step = 1; step <= steps; ++step) {
        const float share = static_cast<float>(step) / static_cast<float>(steps);
        // The last step sends the goal itself, free of interpolation rounding.
        Motor::InputQueue::Instance().FingerMoved(id, step == steps ? pixel : Motor::Lerp(from, pixel, share));
        world.Step();
    }
    return *this;
}

Finger& Finger::Hold(float seconds) {
    world.StepFor(seconds);
    return *this;
}

void Finger::Lift() {
    Motor::InputQueue::Instance().FingerUp(id, pixel);
    world.Step();
}

}  // namespace Testing
