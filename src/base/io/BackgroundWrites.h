#pragma once

#include "base/threads/ThreadPool.h"

#include <functional>
#include <future>

namespace Base {

/// A thread of its own on which changes to files are made one after another, in the order asked, so that whoever asks
/// need not wait for the disk. The end of the program waits for what is queued. Any thread.
class BackgroundWrites {
public:
    static BackgroundWrites& Instance();

    /// Ready once the change has been made, or has raised, which the future then holds. After the end has begun the
    /// change is made at once, on the calling thread.
    std::shared_future<void> Post(std::function<void()> change);

    /// Returns once every change asked for so far has been made or has failed.
    static void AwaitAll();

    /// For `Services`.
    void JoinThreads() { thread.JoinThreads(); }

private:
    ThreadPool thread{1};
};

}  // namespace Base
