/*
 * Runs the queued actions once per update and turns the delayed ones into tasks of this component.
 * Immediate and delayed runs share one helper that logs an error and passes it on, so the caller
 * decides what the error ends.
 */
#include "foundation/threading/ThreadingUtilBehaviour.h"

#include "base/Errors.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "foundation/threading/MainThreadQueue.h"

namespace Zarel::Util {
namespace {

void RunNotingErrors(const Base::Action& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Motor::Log::Info("Exception while trying to run code on the main Motor thread: " + Base::ErrorText(error));
        throw;
    }
}

}  // namespace

Base::Task ThreadingUtilBehaviour::RunAfterDelay(Base::Action action, float delay, std::optional<float> repeatDelay) {
    if (delay > 0)
        co_yield Base::WaitForSeconds{delay};
    else if (delay == 0)
        co_yield Base::NextFrame{};
    RunNotingErrors(action);

    // Each wait begins after the previous run, so late frames add up instead of being caught up.
    // An error leaves the coroutine, and with it the repeating.
    while (repeatDelay && action) {
        co_yield Base::WaitForSeconds{*repeatDelay};
        RunNotingErrors(action);
    }
}

void ThreadingUtilBehaviour::OnCreate() {
    Object().SurviveSceneLoads();
}

void ThreadingUtilBehaviour::Update() {
    for (MainThreadQueue::DelayedAction& queued : queue->TakeAll()) {
        // Taken out, so that a thread that waits for this action need not wait for the later ones too.
        const Base::Action action = std::move(queued.ToRun);
        // The wait starts in this pump: an action queued with 2 s runs about 2 s from now, however
        // long it sat in the queue.
        if (queued.Delay > 0)
            StartTask(RunAfterDelay(action, queued.Delay));
        else
            Motor::Log::Guard([&] { RunNotingErrors(action); });
    }
}

void ThreadingUtilBehaviour::OnDestroy() {
    if (!queue->Closed())
        Motor::Log::Info("ThreadingUtilBehaviour destroyed! Don't do that.");
    queue->Close();
}

}  // namespace Zarel::Util
