#include "ui/touch/BrisvaleTouch.h"

#include "engine/scene/SceneObject.h"

namespace Zarel::Ui {

using Motor::TouchPhase;
using Motor::Vector2;

BrisvaleTouch::BrisvaleTouch(const Motor::Touch& touch, const CoordinateScaler& scaler)
    : phase(touch.Phase), position(scaler(touch.Position, false)), previousPosition(position),
      rawPosition(touch.Position), tapCount(touch.TapCount) {}

BrisvaleTouch::BrisvaleTouch(TouchPhase phase, Vector2 position, Vector2 previousPosition, Vector2 rawPosition,
                             int tapCount)
    : phase(phase), position(position), previousPosition(previousPosition), rawPosition(rawPosition),
      tapCount(tapCount) {}

Vector2 BrisvaleTouch::GetPositionInObject(const Motor::SceneObject& object) const {
    return object.GetTransform().InverseTransformPoint({position, 0});
}

void BrisvaleTouch::Update(const Motor::Touch& touch, const CoordinateScaler& scaler) {
    Update(touch.Phase, scaler(touch.Position, false), position, touch.Position, touch.TapCount);
}

void BrisvaleTouch::Update(TouchPhase newPhase, Vector2 newPosition, Vector2 newRawPosition) {
    Update(newPhase, newPosition, position, newRawPosition, tapCount);
}

void BrisvaleTouch::Update(TouchPhase newPhase, Vector2 newPosition, Vector2 newPreviousPosition,
                           Vector2 newRawPosition, int newTapCount) {
    phase = newPhase;
    position = newPosition;
    previousPosition = newPreviousPosition;
    rawPosition = newRawPosition;
    tapCount = newTapCount;
}

}  // namespace Zarel::Ui
