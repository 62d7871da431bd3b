/*
 * Runs a piece of work once when a clock runs out or the action is skipped; both paths meet in
 * `RunOnce`, and `Rewind` arms it again.
 */
#include "ui/actions/RunnableAction.h"

#include <utility>

namespace Zarel::Ui {

bool AbstractRunnableAction::Update(float dt) {
    if (!DurationAction::Update(dt))
        return false;
    RunOnce();
    return true;
}

void AbstractRunnableAction::Rewind() {
    DurationAction::Rewind();
    done = false;
}

void AbstractRunnableAction::Finish() {
    DurationAction::Finish();
    RunOnce();
}

void AbstractRunnableAction::RunOnce() {
    // The flag is set before `Run`, so a callback that finishes this same action does not run
    // twice.
    if (!std::exchange(done, true))
        Run();
}

RunnableAction::RunnableAction(DoAction action, float duration)
    : AbstractRunnableAction(duration), action(std::move(action)) {}

void RunnableAction::Run() {
    // `Wait` passes no callback and uses the clock alone.
    if (action)
        action();
}

DurationActionPtr Do(RunnableAction::DoAction action) {
    return std::make_shared<RunnableAction>(std::move(action), 0.0f);
}

DurationActionPtr Wait(float seconds) {
    return std::make_shared<RunnableAction>(nullptr, seconds);
}

}  // namespace Zarel::Ui
