/*
 * Moves work between threads. Actions and task starts from any thread go into a queue that the
 * behaviour empties on the main thread, while background work goes to the thread pool or the
 * timers. The queue is shared with the behaviour, so closing it from either side closes it for
 * both. Whatever becomes a task goes through `Start`, which checks the thread before it hands the
 * task over.
 */
#include "foundation/threading/ThreadingUtil.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/Services.h"
#include "base/threads/ThreadPool.h"
#include "base/threads/TimerQueue.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "foundation/threading/MainThreadQueue.h"
#include "foundation/threading/ThreadingUtilBehaviour.h"

#include <future>

namespace Zarel::Util {
namespace {

void CheckDelay(float delaySeconds) {
    // Negated so that NaN, for which `>=` is false, is refused along with the negative values.
    if (!(delaySeconds >= 0))
        throw Base::RangeError("delaySeconds must not be negative");
}

// Takes the vector by value because a coroutine outlives the call that made it; a reference would
// dangle at the first resumption.
Base::Task WaitForEach(std::vector<std::shared_ptr<Base::Operation>> operations) {
    for (const auto& operation : operations)
        co_yield operation;
}

}  // namespace

ThreadingUtil& ThreadingUtil::Instance() {
    return Base::Services::Get<ThreadingUtil>();
}

Base::Task ThreadingUtil::FlattenFrameTask(Base::Task task) {
    std::vector<Base::Task> stack(1, task);
    while (!stack.empty()) {
        if (!stack.back().Step()) {
            // Going round without yielding lets the parent step in the same frame. If A yields B
            // and B yields a wait, the stack is A, B and only the wait is passed on; when B ends
            // it is popped and A resumes at once.
            stack.pop_back();
            continue;
        }
        const Base::Wait wait = stack.back().Current();
        // A task that has started is being stepped by somebody else, and can only be waited for.
        if (const auto* nested = std::get_if<Base::Task>(&wait); nested && (!nested->Started() || nested->Done()))
            stack.push_back(*nested);
        else
            co_yield wait;
    }
}

ThreadingUtil::ThreadingUtil()
    : queue(std::make_shared<MainThreadQueue>()),
      behaviour(Motor::SceneObject::Create("ThreadingUtilBehaviour").AddComponent<ThreadingUtilBehaviour>(queue)) {}

void ThreadingUtil::CheckThread() const {
    if (!IsMainThread())
        throw Base::InvalidOperationError("Attempting to start a frametask from another thread");
}

void ThreadingUtil::RunOnMotorMainThread(Base::Action runMethod, float delaySeconds) {
    CheckDelay(delaySeconds);
    queue->AddCodeToRunFromOffMainThread(std::move(runMethod), delaySeconds);
}

void ThreadingUtil::RunOnMotorMainThread(Base::Task task, float delaySeconds) {
    RunOnMotorMainThread([this, toStart = std::move(task)] { Start(toStart); }, delaySeconds);
}

void ThreadingUtil::RunOnMotorMainThread(Base::Action runMethod, Completion completion) {
    if (!runMethod)
        return;
    // The queue is pumped on this very thread, so a main-thread caller that queued the action and
    // waited would never wake.
    if (IsMainThread())
        return runMethod();
    if (completion == Completion::DontWait)
        return RunOnMotorMainThread(std::move(runMethod));

    // The promise goes with the queued action, whether that ran, raised or was dropped, and its going ends the wait.
    std::promise<void> released;
    const std::future<void> finished = released.get_future();
    // `runMethod` can be captured by reference because this frame stays blocked until the queued
    // action is destroyed.
    RunOnMotorMainThread([signal = std::move(released), &runMethod] { runMethod(); });
    // Nothing fulfils the promise, so its destruction stores a broken-promise error. `wait`
    // ignores that, where `get` would throw it.
    finished.wait();
}

void ThreadingUtil::RunOnBackgroundThread(Base::Action runMethod, float delaySeconds) {
    CheckDelay(delaySeconds);
    auto guarded = [work = std::move(runMethod)] { Motor::Log::Guard(work); };
    if (delaySeconds > 0) {
        // The fraction of a millisecond is cut off: 0.0005 s becomes 0 ms, yet still goes through
        // the timer queue.
        const int milliseconds = Base::TruncateSaturating(delaySeconds * 1000);
        Base::TimerQueue::Instance().Schedule(Base::TimeSpan::FromMilliseconds(milliseconds), std::move(guarded));
    } else {
        Base::ThreadPool::Instance().Post(std::move(guarded));
    }
}

void ThreadingUtil::CancelRunLater(const Receipt& receipt) {
    if (receipt)
        RunOnMotorMainThread([receipt] { receipt.Cancel(); }, Completion::DontWait);
}

ThreadingUtil::Receipt ThreadingUtil::RunLater(Base::Action runMethod, float delaySeconds) {
    CheckDelay(delaySeconds);
    return Start(ThreadingUtilBehaviour::RunAfterDelay(std::move(runMethod), delaySeconds));
}

ThreadingUtil::Receipt ThreadingUtil::RunLaterRepeating(Base::Action runMethod, float delaySeconds,
                                                        float repeatDelaySeconds) {
    CheckDelay(delaySeconds);
    if (!(repeatDelaySeconds > 0))
        throw Base::RangeError("repeatDelaySeconds must be positive");
    return Start(ThreadingUtilBehaviour::RunAfterDelay(std::move(runMethod), delaySeconds, repeatDelaySeconds));
}

ThreadingUtil::Receipt ThreadingUtil::RunLater(Base::Task task, float delaySeconds) {
    // Zero skips the extra task, so the receipt is the task itself. Negative values and NaN fall
    // through to the other overload, which raises.
    if (delaySeconds == 0)
        return Start(std::move(task));
    return RunLater([this, toStart = std::move(task)] { Start(toStart); }, delaySeconds);
}

ThreadingUtil::Receipt ThreadingUtil::RunAsyncOperation(std::vector<std::shared_ptr<Base::Operation>> operations) {
    return Start(WaitForEach(std::move(operations)));
}

void ThreadingUtil::ReleaseThreads() {
    // Closing here first also keeps `OnDestroy` of the behaviour from logging its complaint.
    queue->Close();
}

ThreadingUtil::Receipt ThreadingUtil::Start(Base::Task task) {
    CheckThread();
    return behaviour ? behaviour->StartTask(std::move(task)) : Receipt();
}

}  // namespace Zarel::Util
