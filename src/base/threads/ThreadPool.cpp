/*
 * Serves a queue of work with threads that are started on demand and stay until the pool is
 * joined. Post queues an item and wakes a thread, and Serve runs items with the mutex released, so
 * work may itself post more.
 */
#include "base/threads/ThreadPool.h"

#include "base/Services.h"
#include "base/threads/BackgroundWork.h"

#include <algorithm>

namespace Base {

ThreadPool& ThreadPool::Instance() {
    return Services::Get<ThreadPool>();
}

bool ThreadPool::Post(std::function<void()> work) {
    const std::scoped_lock lock(mutex);
    if (stopping)
        return false;
    queue.push_back(std::move(work));
    ++unfinished;
    // Running work counts too: with two threads busy, a new item makes three unfinished and starts
    // a third thread.
    if (threads.size() < std::min(unfinished, maxThreads))
        threads.emplace_back(&ThreadPool::Serve, this);
    workArrived.notify_one();
    return true;
}

void ThreadPool::WaitUntilIdle() {
    std::unique_lock lock(mutex);
    becameIdle.wait(lock, [this] { return unfinished == 0; });
}

void ThreadPool::JoinThreads() {
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    workArrived.notify_all();
    // The mutex must be free here, since Serve needs it to finish. Post no longer touches
    // `threads` once `stopping` is set.
    for (std::thread& thread : threads)
        thread.join();
    threads.clear();
}

void ThreadPool::Serve() {
    std::unique_lock lock(mutex);
    while (true) {
        workArrived.wait(lock, [this] { return stopping || !queue.empty(); });
        // An empty queue after the wait means `stopping` is set, so queued work is finished before
        // a thread leaves.
        if (queue.empty())
            return;
        std::function<void()> work = std::move(queue.front());
        queue.pop_front();

        lock.unlock();
        RunBackgroundWork(std::move(work));
        lock.lock();
        if (--unfinished == 0)
            becameIdle.notify_all();
    }
}

}  // namespace Base
