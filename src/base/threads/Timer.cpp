/*
 * Arms an action that the timer owns and the queue refers to only weakly, so letting go of it
 * calls the action off.
 */
#include "base/threads/Timer.h"

#include "base/threads/TimerQueue.h"

#include <utility>

namespace Base {

void Timer::Start(TimeSpan delay, std::function<void()> action) {
    armed = std::make_shared<std::function<void()>>(std::move(action));
    TimerQueue::Instance().Schedule(delay, [weak = std::weak_ptr(armed)] {
        // The lock keeps the action's storage alive while it runs, even if the timer is stopped or
        // restarted meanwhile.
        if (const auto stillArmed = weak.lock())
            std::exchange(*stillArmed, nullptr)();
    });
}

}  // namespace Base
