/*
 * Checks the threads that work behind the caller: a pool whose jobs may run side by side, a queue
 * of writes made one after another, and a queue of timers. Each has JoinThreads, after which the
 * pool and the timers drop new work while the writes are made at once by the caller. Jobs refer to
 * local variables of the test, so each test waits for them, or ends the services, before those
 * variables go.
 */
#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/BackgroundWrites.h"
#include "base/threads/ThreadPool.h"
#include "base/threads/TimerQueue.h"

#include <future>
#include <gmock/gmock.h>
#include <latch>
#include <numeric>

namespace Base {
namespace {

TEST(ThreadPool, WorkThatBlocksDoesNotHoldUpOtherWork) {
    // Each job waits until MaxThreads jobs have arrived. With even one thread fewer, the jobs
    // would wait for each other and the test would hang.
    std::latch allRunning(ThreadPool::MaxThreads);
    for (std::size_t i = 0; i < ThreadPool::MaxThreads; ++i)
        ThreadPool::Instance().Post([&] { allRunning.arrive_and_wait(); });
    ThreadPool::Instance().WaitUntilIdle();
    EXPECT_TRUE(allRunning.try_wait());
}

TEST(ThreadPool, AnErrorIsReportedAndEndsNothingElse) {
    ThreadPool& pool = ThreadPool::Instance();
    bool ranLater = false;
    testing::internal::CaptureStderr();
    pool.Post([&] {
        // Posted before the throw, from inside a job, so the pool must accept work from its own
        // threads and outlive the error.
        pool.Post([&] { ranLater = true; });
        throw IOError("disk full");
    });
    pool.WaitUntilIdle();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("disk full"));
    EXPECT_TRUE(ranLater);
}

TEST(ThreadPool, OnceJoinedDropsWhatIsPosted) {
    ThreadPool pool;
    pool.JoinThreads();
    pool.Post([] { ADD_FAILURE(); });
    pool.WaitUntilIdle();  // Nothing is left unfinished, or this would never return.
}

TEST(BackgroundWrites, AreMadeOffTheCallerInTheOrderAskedEachKeepingItsOwnError) {
    const Services world;
    // Holds the first write back so that the others line up behind it. Without it they could be
    // done before the check that the caller did not wait.
    std::latch released(1);
    // Has no lock: it relies on the writes being made one at a time.
    std::vector<int> made;
    std::vector<std::shared_future<void>> changes;
    changes.push_back(BackgroundWrites::Instance().Post([&] {
        released.wait();
        made.push_back(0);
    }));
    for (int i = 1; i < 50; ++i)
        changes.push_back(BackgroundWrites::Instance().Post([&made, i] {
            // Comes before the throw, so 7 is in the list even though its write fails.
            made.push_back(i);
            if (i == 7)
                throw IOError("disk full");
        }));
    EXPECT_NE(changes.back().wait_for(std::chrono::seconds(0)), std::future_status::ready) << "The caller waited";
    // Must come before AwaitAll, which would otherwise wait forever for the first write.
    released.count_down();
    BackgroundWrites::AwaitAll();
    EXPECT_EQ(made, [] {
        std::vector<int> ordered(50);
        std::iota(ordered.begin(), ordered.end(), 0);
        return ordered;
    }());
    // The error is kept in the future of its own write and thrown to whoever asks. Write 8 came
    // after it and still succeeds.
    EXPECT_THAT([&] { changes[7].get(); }, testing::ThrowsMessage<IOError>("disk full"));
    EXPECT_NO_THROW(changes[8].get());
}

TEST(BackgroundWrites, TheEndWaitsForThemAndOnceItHasBegunTheyAreMadeAtOnce) {
    std::atomic<int> made = 0;
    {
        const Services world;
        for (int i = 0; i < 20; ++i)
            BackgroundWrites::Instance().Post([&] { ++made; });
        BackgroundWrites::Instance().JoinThreads();
        EXPECT_EQ(made, 20);
        // The queue's thread has ended, so the write runs inside Post and its future is ready on
        // return.
        const auto late = BackgroundWrites::Instance().Post([&] { made += 100; });
        EXPECT_EQ(late.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    }
    EXPECT_EQ(made, 120);
}

TEST(BackgroundThreads, AtTheEndQueuedWorkFinishesAndTimersAreDroppedBeforeAnyServiceGoes) {
    struct Counter {
        // Runs when the services end. 200 means that the queued jobs were finished first and that
        // the timer did not add one more.
        ~Counter() { EXPECT_EQ(Count, 200); }
        std::atomic<int> Count = 0;
    };
    const Services world;
    ThreadPool& pool = ThreadPool::Instance();
    TimerQueue& timers = TimerQueue::Instance();
    Counter& counter = Services::Get<Counter>();  // Newer than both, so destroyed before them.
    timers.Schedule(TimeSpan::FromHours(1), [&] { ++counter.Count; });
    for (int i = 0; i < 200; ++i)
        pool.Post([&] { ++counter.Count; });
}

TEST(TimerQueue, OnTheSystemClockFiresOnItsOwnThreadAheadOfALaterTimer) {
    // Declared before the queue, so it still exists while the queue's thread may be using it.
    std::promise<std::thread::id> firedOn;
    TimerQueue timers;
    timers.Schedule(TimeSpan::FromHours(1), [] { ADD_FAILURE(); });
    // Scheduled second but due first, so the queue must not sleep on until the timer of an hour.
    timers.Schedule(TimeSpan::FromMilliseconds(1), [&] { firedOn.set_value(std::this_thread::get_id()); });
    EXPECT_NE(firedOn.get_future().get(), std::this_thread::get_id());
}

TEST(TimerQueue, OnceJoinedDropsWhatIsScheduledAndStartsNoThread) {
    TimerQueue timers;
    timers.JoinThreads();
    timers.Schedule(TimeSpan::Zero(), [] { ADD_FAILURE(); });
    EXPECT_EQ(timers.NextDue(), std::nullopt);
}

}  // namespace
}  // namespace Base
