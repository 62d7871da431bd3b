#pragma once

#include "base/Delegate.h"
#include "base/Task.h"

#include <memory>
#include <thread>
#include <vector>

namespace Zarel::Util {

class MainThreadQueue;
class ThreadingUtilBehaviour;

/// The bridge between other threads and the main one, which is the thread that first asks for the instance.
///
/// Delays are seconds of scaled game time unless stated; a negative one raises `RangeError`. An error in an action is
/// logged and ends only that run. An action bound to a `Trackable` (`{this, ...}`) is skipped once that is gone.
class ThreadingUtil {
public:
    /// What `CancelRunLater` takes. It may be empty.
    using Receipt = Base::Task;

    enum class Completion { DontWait, Wait };

    static ThreadingUtil& Instance();

    /// One task that runs the tasks it yields depth first, losing no frame, and passes on every other wait.
    static Base::Task FlattenFrameTask(Base::Task task);

    ThreadingUtil();

    // Any thread.

    bool IsMainThread() const { return std::this_thread::get_id() == mainThread; }

    /// Raises `InvalidOperationError` off the main thread.
    void CheckThread() const;

    /// Queues the action, or the start of the task, also on the main thread. The delay counts from the next pump.
    void RunOnMotorMainThread(Base::Action runMethod, float delaySeconds = 0);
    void RunOnMotorMainThread(Base::Task task, float delaySeconds = 0);

    /// Runs the action at once on the main thread, and queues it from any other. A waiting caller also goes on when
    /// the action raises, and when the program ends first, in which case the action never runs.
    void RunOnMotorMainThread(Base::Action runMethod, Completion completion);

    /// On the thread pool or, after a delay in real time, on the timers' thread.
    void RunOnBackgroundThread(Base::Action runMethod, float delaySeconds = 0);

    /// Off the main thread this takes effect in the next pump.
    void CancelRunLater(const Receipt& receipt);

    // Main thread only.

    /// With no delay, in the next frame.
    Receipt RunLater(Base::Action runMethod, float delaySeconds = 0);
    Receipt RunLaterRepeating(Base::Action runMethod, float delaySeconds, float repeatDelaySeconds);

    /// With no delay the task starts at once and is its own receipt. Otherwise the receipt covers only the wait.
    Receipt RunLater(Base::Task task, float delaySeconds = 0);

    /// Starts a task that waits for each operation in turn.
    Receipt RunAsyncOperation(std::vector<std::shared_ptr<Base::Operation>> operations);

    /// For `Services`: drops what is queued, which frees the threads that wait for it.
    void ReleaseThreads();

private:
    /// Once the component is gone, nothing starts.
    Receipt Start(Base::Task task);

    std::thread::id mainThread = std::this_thread::get_id();
    std::shared_ptr<MainThreadQueue> queue;
    Base::Ref<ThreadingUtilBehaviour> behaviour;
};

}  // namespace Zarel::Util
