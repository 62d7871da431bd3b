/*
 * Runs coroutines step by step through a `State` that all handles to a task share. The promise
 * writes each yielded wait and any failure into it; `Step` resumes the frame and then reads them
 * back. The frame is destroyed once the coroutine finishes, fails or is cancelled, while the state
 * lives as long as its handles.
 */
#include "base/Task.h"

#include "base/Errors.h"

#include <utility>

namespace Base {

struct Task::State {
    ~State() { End(); }

    // `Frame` is cleared before it is destroyed, because the destructor of a local may cancel this
    // same task and come back here.
    void End() {
        if (const auto frame = std::exchange(Frame, nullptr))
            frame.destroy();
        Yielded = NextFrame{};
    }

    std::coroutine_handle<> Frame;
    Wait Yielded;
    std::exception_ptr Failure;
    bool Started = false;
    bool Stepping = false;
    bool Cancelled = false;
};

bool Task::Step() const {
    if (Done())
        return false;
    const auto held = state;  // The step may drop every other handle, this one included.
    if (held->Stepping)
        throw InvalidOperationError("A task cannot be stepped from inside its own step");

    held->Started = held->Stepping = true;
    held->Frame.resume();
    held->Stepping = false;

    // A frame may only be destroyed while suspended, so a `Cancel` from inside the step just sets
    // the flag and the end comes here.
    if (held->Cancelled || held->Frame.done())
        held->End();
    if (held->Failure)
        std::rethrow_exception(std::exchange(held->Failure, nullptr));
    return held->Frame != nullptr;
}

const Wait& Task::Current() const {
    if (!state)
        throw NullError("An empty task waits for nothing");
    return state->Yielded;
}

void Task::Cancel() const {
    if (const auto held = state) {
        held->Cancelled = true;
        if (!held->Stepping)
            held->End();
    }
}

bool Task::Started() const {
    return state && state->Started;
}

bool Task::Done() const {
    return !state || state->Cancelled || !state->Frame;
}

Task Task::promise_type::get_return_object() {
    Task task;
    task.state = std::make_shared<State>();
    // A plain pointer, since the state owns the frame that holds this promise; a shared one would
    // keep both alive forever.
    state = task.state.get();
    state->Frame = std::coroutine_handle<promise_type>::from_promise(*this);
    return task;
}

void Task::promise_type::unhandled_exception() {
    state->Failure = std::current_exception();
}

std::suspend_always Task::promise_type::yield_value(NextFrame wait) {
    state->Yielded = wait;
    return {};
}

std::suspend_always Task::promise_type::yield_value(EndOfFrame wait) {
    state->Yielded = wait;
    return {};
}

std::suspend_always Task::promise_type::yield_value(WaitForSeconds wait) {
    state->Yielded = wait;
    return {};
}

std::suspend_always Task::promise_type::yield_value(const Task& task) {
    state->Yielded = task;
    return {};
}

std::suspend_always Task::promise_type::yield_value(const Wait& wait) {
    state->Yielded = wait;
    return {};
}

std::suspend_always Task::promise_type::YieldOperation(std::shared_ptr<Operation> operation) {
    state->Yielded = std::move(operation);
    return {};
}

}  // namespace Base
