/*
 * Steps time by hand: Advance walks from one due timer to the next, and MoveTo shifts both clocks
 * together.
 */
#include "base/time/ManualClock.h"

#include "base/Services.h"
#include "base/threads/TimerQueue.h"

#include <algorithm>

namespace Base {

ManualClock::ManualClock() : utcNow(DateTime(2024, 1, 1, 12).Ticks()), uptime(TimeSpan::TicksPerHour) {}

ManualClock& ManualClock::Install() {
    return Services::Emplace<Clock, ManualClock>();
}

void ManualClock::Advance(TimeSpan span) {
    const TimeSpan end = Uptime() + span;
    TimerQueue& timers = TimerQueue::Instance();
    // The queue is asked anew each round, since a timer that ran may have started another within
    // the span.
    for (auto due = timers.NextDue(); due && *due <= end; due = timers.NextDue()) {
        // A timer already overdue must not turn the clock back.
        MoveTo(std::max(*due, Uptime()));
        timers.RunDue(Uptime());
    }
    MoveTo(end);
}

void ManualClock::MoveTo(TimeSpan newUptime) {
    // The exchange hands back the old uptime, so UTC moves by the same difference.
    utcNow += newUptime.Ticks() - uptime.exchange(newUptime.Ticks());
}

}  // namespace Base
