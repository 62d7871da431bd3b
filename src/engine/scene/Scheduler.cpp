#include "engine/scene/Scheduler.h"

#include "base/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace Motor {
namespace {

bool HasCome(double moment) {
    // Frame times are rounded: twenty-five frames of 0.02 s fall a hair short of half a second.
    constexpr double Slack = 1e-5;
    return Time::Now() + Slack >= moment;
}

/// Visits the elements that are there now, and not those that the visits add.
template <class Element>
void ForEachPresent(std::list<Element>& list, auto visit) {
    auto at = list.begin();
    for (std::size_t left = list.size(); left > 0; --left)
        visit(*at++);
}

}  // namespace

Scheduler& Scheduler::Instance() {
    return Base::Services::Get<Scheduler>();
}

void Scheduler::StartTask(Component& owner, Base::Task task) {
    Advance(runs.emplace_back(Run{owner, {std::move(task)}}));
}

void Scheduler::StopTasks(const Component& owner) {
    ForEachPresent(runs, [&](Run& run) {
        if (run.Owner == &owner)
            Unwind(run, 0);
    });
}

void Scheduler::CallLater(Component& owner, std::string name, Base::Action action, float delaySeconds) {
    calls.push_back({owner, std::move(name), std::move(action), Time::Now() + delaySeconds});
}

void Scheduler::CancelCalls(const Component& owner, std::optional<std::string_view> name) {
    for (Call& call : calls)
        if (call.Owner == &owner && (!name || call.Name == *name))
            call.Owner = nullptr;
}

void Scheduler::MakeDueCalls() {
    ForEachPresent(calls, [](Call& call) {
        if (call.Owner && HasCome(call.DueAt)) {
            call.Owner = nullptr;
            Log::Guard(call.Action);
        }
    });
    calls.remove_if([](const Call& call) { return !call.Owner; });
}

void Scheduler::RunDue() {
    MakeDueCalls();
    ForEachPresent(runs, [](Run& run) {
        const bool ranWell = Log::Guard([&] {
            if (DropFinished(run) || IsDue(run))
                Advance(run);
        });
        if (!ranWell)
            Unwind(run, 0);
    });
    runs.remove_if([](const Run& run) { return run.Stack.empty(); });
}

void Scheduler::RunEndOfFrame() {
    ForEachPresent(runs, [](Run& run) {
        if (!run.Stack.empty() && std::holds_alternative<Base::EndOfFrame>(run.Stack.back().Current()))
            Advance(run);
    });
}

bool Scheduler::IsDue(const Run& run) {
    if (run.Stack.empty())
        return false;
    const Base::Wait& wait = run.Stack.back().Current();
    if (const auto* other = std::get_if<Base::Task>(&wait))
        return other->Done();
    if (run.YieldFrame == Time::FrameCount())
        return false;
    if (const auto* timed = std::get_if<Base::WaitForSeconds>(&wait))
        return HasCome(run.YieldTime + timed->Seconds);
    if (const auto* operation = std::get_if<std::shared_ptr<Base::Operation>>(&wait))
        return !*operation || (*operation)->IsDone();
    return std::holds_alternative<Base::NextFrame>(wait);
}

/// Steps the innermost task, and those it leads to or returns to, until one waits or all have ended.
void Scheduler::Advance(Run& run) {
    for (DropFinished(run); !run.Stack.empty();) {
        const Base::Task task = run.Stack.back();
        if (!Log::Guard([&] { task.Step(); }))
            Unwind(run, 0);
        if (DropFinished(run) || run.Stack.empty())
            continue;

        const auto* inner = std::get_if<Base::Task>(&task.Current());
        if (inner && (!inner->Started() || inner->Done())) {
            run.Stack.push_back(*inner);
            DropFinished(run);
        } else {
            run.YieldFrame = Time::FrameCount();
            run.YieldTime = Time::Now();
            return;
        }
    }
}

/// Takes off the outermost task that has ended or been cancelled, with all inside it. Says whether there was one.
bool Scheduler::DropFinished(Run& run) {
    const auto finished = run.Owner ? std::ranges::find_if(run.Stack, &Base::Task::Done) : run.Stack.begin();
    if (finished == run.Stack.end())
        return false;
    Unwind(run, static_cast<std::size_t>(finished - run.Stack.begin()));
    return true;
}

void Scheduler::Unwind(Run& run, std::size_t depth) {
    while (run.Stack.size() > depth) {
        // Off the stack first: cancelling destroys the task's locals, and they may stop tasks in turn.
        const Base::Task innermost = std::move(run.Stack.back());
        run.Stack.pop_back();
        innermost.Cancel();
    }
}

}  // namespace Motor
