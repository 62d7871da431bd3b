#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Base {

/// Runs work off the calling thread. Work may block: threads are added while all are busy, up to a maximum. With one
/// thread at most, the work is done in the order posted. An error that escapes the work is written to standard error
/// and ends nothing else.
class ThreadPool {
public:
    static constexpr std::size_t MaxThreads = 16;

    explicit ThreadPool(std::size_t maxThreads = MaxThreads) : maxThreads(maxThreads) {}
    ~ThreadPool() { JoinThreads(); }

    static ThreadPool& Instance();

    /// Any thread. After JoinThreads the work is dropped, and this returns false.
    bool Post(std::function<void()> work);
    /// Returns once nothing is queued or running.
    void WaitUntilIdle();
    /// Finishes what is queued and joins the threads. Services calls it before it destroys anything.
    void JoinThreads();

private:
    void Serve();

    std::mutex mutex;
    std::condition_variable workArrived;
    std::condition_variable becameIdle;
    std::deque<std::function<void()>> queue;
    std::vector<std::thread> threads;
    const std::size_t maxThreads;
    std::size_t unfinished = 0;  ///< Queued or running.
    bool stopping = false;
};

}  // namespace Base
