#pragma once

#include "base/time/TimeSpan.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace Base {

class Clock;

/// Runs actions once, after a delay on the Clock's uptime. They run one after another on the queue's own thread or,
/// under a ManualClock, on the thread that advances it. Use a Timer for one that can be called off.
class TimerQueue {
public:
    ~TimerQueue() { JoinThreads(); }

    static TimerQueue& Instance();

    /// Any thread. A negative delay raises RangeError. After JoinThreads the action is dropped.
    void Schedule(TimeSpan delay, std::function<void()> action);
    /// Drops what has not fired and joins the thread. Services calls it before it destroys anything.
    void JoinThreads();

    /// The uptime at which the next action falls due.
    std::optional<TimeSpan> NextDue() const;
    /// Runs the actions that are due at `uptime`, earliest first.
    void RunDue(TimeSpan uptime);

private:
    void Serve(const Clock& clock);

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::multimap<TimeSpan, std::function<void()>> pending;
    std::thread thread;
    bool stopping = false;
};

}  // namespace Base
