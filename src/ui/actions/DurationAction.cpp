/*
 * Advances a clock that stops at the action's length, and wraps an action in a coroutine that
 * steps it once a frame.
 */
#include "ui/actions/DurationAction.h"

#include "engine/core/Time.h"

namespace Zarel::Ui {

bool DurationAction::Update(float dt) {
    elapsed += dt;
    // Reaching the length exactly counts as finished, so a zero length ends on the first step,
    // even with a `dt` of 0.
    if (elapsed < duration)
        return false;
    elapsed = duration;
    return true;
}

Base::Task AsFrameTask(DurationActionPtr action, bool ignoreTimeScale) {
    for (bool finished = false; !finished;) {
        finished = action->Update(ignoreTimeScale ? Motor::Time::UnscaledDelta() : Motor::Time::Delta());
        co_yield Base::NextFrame{};
    }
}

}  // namespace Zarel::Ui
