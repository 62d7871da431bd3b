#pragma once

#include "engine/input/Input.h"

namespace Zarel::Ui {

class TouchDispatcher;

/// One delivery of touches.
struct TouchEvent {
    TouchDispatcher& Dispatcher;
    Motor::TouchPhase Phase;
};

}  // namespace Zarel::Ui
