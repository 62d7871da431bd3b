#pragma once

#include "base/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

#include <memory>
#include <span>

namespace Motor {
class SceneObject;
}

namespace Zarel::Ui {

class Control;

/// One finger, from the frame it comes down until it lifts. Positions are in UI coordinates: the world units of the UI
/// camera, with (0, 0) in the middle of the screen.
class BrisvaleTouch {
public:
    /// From screen pixels to UI coordinates. A relative vector is a distance, and is only scaled.
    using CoordinateScaler = Base::Delegate<Motor::Vector2(Motor::Vector2 pixels, bool relative)>;

    BrisvaleTouch(const Motor::Touch& touch, const CoordinateScaler& scaler);
    BrisvaleTouch(Motor::TouchPhase phase, Motor::Vector2 position, Motor::Vector2 previousPosition,
                  Motor::Vector2 rawPosition, int tapCount);

    /// What it came down on. It stays with that control wherever it goes.
    Motor::Ref<Control> TouchedControl;

    Motor::TouchPhase Phase() const { return phase; }
    Motor::Vector2 Position() const { return position; }
    Motor::Vector2 PreviousPosition() const { return previousPosition; }
    Motor::Vector2 RawPosition() const { return rawPosition; }  ///< In screen pixels from the bottom left.
    int TapCount() const { return tapCount; }

    Motor::Vector2 GetPositionInObject(const Motor::SceneObject& object) const;

    void Update(const Motor::Touch& touch, const CoordinateScaler& scaler);
    void Update(Motor::TouchPhase newPhase, Motor::Vector2 newPosition, Motor::Vector2 newRawPosition);
    void Update(Motor::TouchPhase newPhase, Motor::Vector2 newPosition, Motor::Vector2 newPreviousPosition,
                Motor::Vector2 newRawPosition, int newTapCount);
    void Cancel() { phase = Motor::TouchPhase::Canceled; }

private:
    Motor::TouchPhase phase;
    Motor::Vector2 position;
    Motor::Vector2 previousPosition;
    Motor::Vector2 rawPosition;
    int tapCount;
};

/// By rising finger id.
using TouchList = std::span<const std::shared_ptr<BrisvaleTouch>>;

}  // namespace Zarel::Ui
