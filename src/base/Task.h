#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <variant>

namespace Base {

/// Work that goes on by itself and that a task can wait for: a download, a scene load.
class Operation {
public:
    virtual ~Operation() = default;
    virtual bool IsDone() const = 0;
};

struct NextFrame {};
struct EndOfFrame {};

/// Seconds of scaled time. The wait lasts at least until the next frame.
struct WaitForSeconds {
    float Seconds = 0;
};

class Task;

/// What a task waits for between two steps.
using Wait = std::variant<NextFrame, EndOfFrame, WaitForSeconds, std::shared_ptr<Operation>, Task>;

/// A routine that is stepped once a frame, as a shared handle to a coroutine that starts with its first `Step`.
///
///     Base::Task Lamp::Blink(int times) {
///         co_yield Base::WaitForSeconds{0.5f};
///         const Base::Task rest = Fade();
///         co_yield rest;
///     }
///
/// g++ 12 frees some temporaries inside a `co_yield` operand twice, so tasks and operations can only be yielded by
/// name. Take parameters by value, and never make a lambda with captures a coroutine.
class Task {
public:
    class promise_type;

    /// No task; it counts as done.
    Task() = default;

    /// Runs to the next `co_yield`; false once the task has ended. An error ends the task and reaches the caller.
    bool Step() const;

    /// What the last step yielded.
    const Wait& Current() const;

    /// Ends the task and destroys its locals; from inside one of its own steps, when that step returns.
    void Cancel() const;

    bool Started() const;
    bool Done() const;

    explicit operator bool() const { return state != nullptr; }
    bool operator==(const Task&) const = default;

private:
    struct State;

    std::shared_ptr<State> state;
};

class Task::promise_type {
public:
    Task get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always yield_value(NextFrame wait);
    std::suspend_always yield_value(EndOfFrame wait);
    std::suspend_always yield_value(WaitForSeconds wait);
    std::suspend_always yield_value(const Task& task);
    std::suspend_always yield_value(const Wait& wait);

    template <class SomeOperation>
    std::suspend_always yield_value(const std::shared_ptr<SomeOperation>& operation) {
        return YieldOperation(operation);
    }

    void yield_value(const Task&&) = delete;
    void yield_value(const Wait&&) = delete;
    template <class SomeOperation>
    void yield_value(const std::shared_ptr<SomeOperation>&&) = delete;

private:
    std::suspend_always YieldOperation(std::shared_ptr<Operation> operation);

    State* state = nullptr;
};

}  // namespace Base
