#pragma once

#include "base/time/TimeSpan.h"

#include <functional>
#include <memory>

namespace Base {

/// A one-shot timer on the TimerQueue, called off when it is stopped, restarted or destroyed. Stopping does not wait
/// for an action that has already begun, so the action should hold its target weakly. One thread at a time.
class Timer {
public:
    Timer() = default;
    Timer(Timer&&) = default;
    Timer& operator=(Timer&&) = default;

    void Start(TimeSpan delay, std::function<void()> action);
    void Stop() { armed.reset(); }

private:
    std::shared_ptr<std::function<void()>> armed;
};

}  // namespace Base
