/*
 * Checks the order and moments at which timers fire, on a clock that moves only when the test
 * advances it. Scheduling puts an action in the queue, and Advance then runs what has come due, so
 * no test has to sleep. Record notes a name with the second shown by the clock at that moment.
 */
#include "base/threads/Timer.h"

#include "base/Errors.h"
#include "base/threads/TimerQueue.h"
#include "base/time/ManualClock.h"

#include <gmock/gmock.h>

namespace Base {
namespace {

using testing::ElementsAre;

class Timers : public testing::Test {
protected:
    static TimeSpan Seconds(int count) { return TimeSpan::FromSeconds(count); }

    std::function<void()> Record(std::string name) {
        // The space before "s" makes it a custom pattern, since a single letter stands for a
        // standard format.
        return [this, name] { fired.push_back(name + DateTime::UtcNow().ToString(" s")); };
    }

    ManualClock& clock = ManualClock::Install();
    TimerQueue& queue = TimerQueue::Instance();
    std::vector<std::string> fired;
};

TEST_F(Timers, FireOnceInOrderEachAtItsOwnMoment) {
    queue.Schedule(Seconds(5), Record("last"));
    // Fires at 2 and schedules for one second later. "nested 3" shows that the clock stands at
    // each timer's own moment while it runs, not at the end of the advance.
    queue.Schedule(Seconds(2), [&] { queue.Schedule(Seconds(1), Record("nested")); });
    queue.Schedule(Seconds(2), Record("first"));
    queue.Schedule(Seconds(2), Record("tied"));
    // One tick short of 5 seconds, so "last" must not fire yet.
    clock.Advance(Seconds(5) - TimeSpan(1));
    EXPECT_THAT(fired, ElementsAre("first 2", "tied 2", "nested 3"));
    clock.Advance(TimeSpan(1));
    EXPECT_THAT(fired, ElementsAre("first 2", "tied 2", "nested 3", "last 5"));
    EXPECT_THROW(queue.Schedule(Seconds(-1), Record("never")), RangeError);
}

TEST_F(Timers, AreCalledOffByStoppingRestartingOrDestroying) {
    Timer stopped;
    stopped.Start(Seconds(1), Record("stopped"));
    stopped.Stop();
    // The unnamed timer is destroyed at the end of this statement, which calls off its action.
    Timer().Start(Seconds(1), Record("destroyed"));
    Timer restarted;
    restarted.Start(Seconds(1), Record("replaced"));
    // Replaces the action due at 1. At 2 it restarts the timer that is running it, so the action
    // is replaced while still in progress, and the new one fires at 4.
    restarted.Start(Seconds(2), [&] { restarted.Start(Seconds(2), Record("from its own action")); });
    clock.Advance(Seconds(10));
    EXPECT_THAT(fired, ElementsAre("from its own action 4"));
}

}  // namespace
}  // namespace Base
