/*
 * Steps a small coroutine by hand and reads a trace of letters to see how far it ran and when its
 * locals were destroyed. Time plays no part: a task only states what it waits for, and the next
 * Step resumes it.
 */
#include "base/Task.h"

#include "base/Delegate.h"
#include "base/Errors.h"
#include "base/ScopeExit.h"

#include <gtest/gtest.h>

namespace {

using Base::Task;

/// Writes "a", runs `between`, writes "b", waits, writes "c"; and "!" when its locals go.
Task Trace(std::string* trace, Base::Action between) {
    // Lives in the coroutine frame, so "!" marks the moment the body ends or the frame is
    // destroyed.
    const Base::ScopeExit farewell([trace] { *trace += '!'; });
    *trace += 'a';
    between();
    *trace += 'b';
    co_yield Base::WaitForSeconds{2};
    *trace += 'c';
}

TEST(Task, StartsLazilyAndShowsWhatItWaitsFor) {
    std::string trace;
    const Task task = Trace(&trace, [] {});
    EXPECT_EQ(trace, "");
    EXPECT_TRUE(task.Step());
    EXPECT_EQ(std::get<Base::WaitForSeconds>(task.Current()).Seconds, 2);
    EXPECT_FALSE(task.Step());
    EXPECT_FALSE(task.Step());
    EXPECT_EQ(trace, "abc!");
}

TEST(Task, CancellingOrDroppingItselfTakesEffectWhenItsStepReturns) {
    std::string trace;
    Task task;
    // "b" is still written, as the running step goes on to its yield; only then does the task end,
    // and "c" never comes.
    task = Trace(&trace, [&] { task.Cancel(); });
    EXPECT_FALSE(task.Step());
    task = Trace(&trace, [&] { task = Task(); });
    task.Step();
    EXPECT_EQ(trace, "ab!ab!");
}

TEST(Task, AnErrorEndsItAndReachesTheStepper) {
    std::string trace;
    Task task;
    // Stepping a running task throws inside the body after "a", and the error comes out of the
    // outer Step.
    task = Trace(&trace, [&] { task.Step(); });
    EXPECT_THROW(task.Step(), Base::InvalidOperationError);
    EXPECT_TRUE(task.Done());
    EXPECT_EQ(trace, "a!");
}

template <class Operand>
concept Yieldable = requires(Task::promise_type promise) { promise.yield_value(std::declval<Operand>()); };

static_assert(Yieldable<const Task&> && Yieldable<std::shared_ptr<Base::Operation>&> && Yieldable<Base::NextFrame>);
// A named task or operation may be yielded, a temporary one may not.
static_assert(!Yieldable<Task> && !Yieldable<std::shared_ptr<Base::Operation>>);

}  // namespace
