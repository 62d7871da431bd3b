/*
 * Keeps actions in a map sorted by due time and runs them outside the lock, so that they may
 * schedule others. Schedule inserts and wakes the thread, which alternates between RunDue and a
 * sleep until the next action or a change.
 */
#include "base/threads/TimerQueue.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/threads/BackgroundWork.h"
#include "base/time/Clock.h"

#include <algorithm>

namespace Base {
namespace {

// Uptime goes on while the machine sleeps and a wait does not, so the thread looks at the clock at least this often.
constexpr TimeSpan LongestWait(5 * TimeSpan::TicksPerSecond);

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;

}  // namespace

TimerQueue& TimerQueue::Instance() {
    return Services::Get<TimerQueue>();
}

void TimerQueue::Schedule(TimeSpan delay, std::function<void()> action) {
    if (delay < TimeSpan::Zero())
        throw RangeError("A timer's delay cannot be negative");
    const Clock& clock = Clock::Instance();
    const TimeSpan due = clock.Uptime() + delay;

    const std::scoped_lock lock(mutex);
    if (stopping)
        return;
    // Actions due at the same tick keep the order in which they were scheduled, as a multimap
    // inserts behind equal keys.
    pending.emplace(due, std::move(action));
    // The thread starts with the first action that needs it. std::cref passes the clock itself,
    // where std::thread would otherwise copy it and lose its derived type.
    if (clock.RunsByItself() && !thread.joinable())
        thread = std::thread(&TimerQueue::Serve, this, std::cref(clock));
    changed.notify_one();
}

void TimerQueue::JoinThreads() {
    decltype(pending) dropped;  // Destroyed without the lock, since what an action holds may call back.
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
        dropped.swap(pending);
    }
    changed.notify_one();
    // The destructor calls this again after an earlier call, when there is no thread left to join.
    if (thread.joinable())
        thread.join();
}

std::optional<TimeSpan> TimerQueue::NextDue() const {
    const std::scoped_lock lock(mutex);
    return pending.empty() ? std::nullopt : std::optional(pending.begin()->first);
}

void TimerQueue::RunDue(TimeSpan uptime) {
    std::unique_lock lock(mutex);
    while (!pending.empty() && pending.begin()->first <= uptime) {
        // Taking the action out under the lock ensures that it runs once, even if two threads are
        // in RunDue.
        auto due = pending.extract(pending.begin());
        lock.unlock();
        RunBackgroundWork(std::move(due.mapped()));
        lock.lock();
    }
}

void TimerQueue::Serve(const Clock& clock) {
    while (true) {
        RunDue(clock.Uptime());
        std::unique_lock lock(mutex);
        if (stopping)
            return;
        // `pending` is read again under the lock that the wait releases, so an action added since
        // RunDue is not missed. One due in 12 seconds is awaited in steps of 5, 5 and about 2; one
        // already due gives a wait that ends at once.
        if (pending.empty())
            changed.wait(lock);
        else
            changed.wait_for(lock, Ticks(std::min(pending.begin()->first - clock.Uptime(), LongestWait).Ticks()));
    }
}

}  // namespace Base
