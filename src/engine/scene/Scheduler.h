#pragma once

#include "engine/scene/Component.h"

#include <list>
#include <optional>
#include <vector>

namespace Motor {

/// Keeps the components' tasks and delayed calls, and runs them when they fall due. The engine's own business.
class Scheduler {
public:
    static Scheduler& Instance();

    void StartTask(Component& owner, Base::Task task);
    void StopTasks(const Component& owner);

    /// `name` is what the call can be cancelled by.
    void CallLater(Component& owner, std::string name, Base::Action action, float delaySeconds);

    /// Without a name, all of the owner's.
    void CancelCalls(const Component& owner, std::optional<std::string_view> name);

    /// The calls, then the tasks, each in the order they were made.
    void RunDue();
    void RunEndOfFrame();

private:
    struct Call {
        Ref<Component> Owner;  ///< Empty once the call has been made or cancelled.
        std::string Name;
        Base::Action Action;
        double DueAt;
    };

    struct Run {
        Ref<Component> Owner;
        std::vector<Base::Task> Stack;  ///< The started task, then each that the one before it yielded.
        std::int64_t YieldFrame = 0;
        double YieldTime = 0;
    };

    static void Advance(Run& run);
    static void Unwind(Run& run, std::size_t depth);
    static bool DropFinished(Run& run);
    static bool IsDue(const Run& run);

    void MakeDueCalls();

    // Lists, because a call or a step may add to them.
    std::list<Call> calls;
    std::list<Run> runs;
};

}  // namespace Motor
