/*
 * Runs a queue of actions on a scene object, one after the other or all side by side. Additions
 * pass through Enqueue, and Update advances the queue by the time of the frame. Actions may change
 * the queue while they run, so single removals go through TakeAt, which corrects the position of a
 * parallel pass. The free functions at the end find or create a runner on an object and queue
 * there.
 */
#include "ui/actions/ActionRunner.h"

#include "base/Reflection.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "ui/actions/CompositeAction.h"
#include "ui/actions/RunnableAction.h"

#include <algorithm>

namespace Zarel::Ui {
namespace {

bool IsBreakPoint(const ActionPtr& action) {
    return dynamic_cast<const ActionRunner::BreakPointAction*>(action.get()) != nullptr;
}

}  // namespace

void ActionRunner::Describe(Base::TypeBuilder<ActionRunner>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    // Templates can set these four fields, and the console sees them too; Count is for the console
    // alone.
    type.For(Audience::Templates | Audience::Console)
        .Field("RunInParallel", &ActionRunner::RunInParallel)
        .Field("DisposeOnFinish", &ActionRunner::DisposeOnFinish)
        .Field("Finishable", &ActionRunner::Finishable)
        .Field("UnscaledTime", &ActionRunner::UnscaledTime);
    type.For(Audience::Console).Property("Count", &ActionRunner::Count);
}

void ActionRunner::AddAction(ActionPtr action, Join join) {
    if (action)
        Enqueue(std::move(action), join);
}

void ActionRunner::AddAction(Base::Action callback) {
    AddAction(Do(std::move(callback)));
}

void ActionRunner::AddWait(float seconds) {
    AddAction(Wait(seconds));
}

void ActionRunner::AddBreakPoint() {
    if (!actions.empty() && !IsBreakPoint(actions.front()))
        AddAction(std::make_shared<BreakPointAction>());
}

void ActionRunner::Enqueue(ActionPtr action, Join join) {
    // The last entry is swapped for a group of itself and the new action. With an empty queue or a
    // break point at the end there is nothing to join, and the action is appended.
    if (join == Join::WithLast && !actions.empty() && !IsBreakPoint(actions.back()))
        actions.back() = Together({actions.back(), std::move(action)});
    else
        actions.push_back(std::move(action));
}

void ActionRunner::FinishToNextBreakPoint() {
    if (!Finishable)
        return;
    while (!actions.empty()) {
        // Taken out before it finishes, so that Finish may change the queue freely. With A, a
        // break point and B queued, A and the break point go and B stays.
        const ActionPtr action = TakeAt(0);
        action->Finish();
        if (IsBreakPoint(action))
            return;
    }
}

bool ActionRunner::RemoveAction(const ActionPtr& action) {
    const auto found = std::ranges::find(actions, action);
    if (found == actions.end())
        return false;
    TakeAt(static_cast<std::size_t>(found - actions.begin()));
    return true;
}

void ActionRunner::RemoveAllActions() {
    actions.clear();
    nextInPass = 0;
}

ActionPtr ActionRunner::TakeAt(std::size_t index) {
    ActionPtr taken = std::move(actions[index]);
    actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(index));
    // An entry before the position has gone, so what follows moved down by one; without this the
    // pass would skip an action.
    if (index < nextInPass)
        --nextInPass;
    return taken;
}

void ActionRunner::Update() {
    const float dt = UnscaledTime ? Motor::Time::UnscaledDelta() : Motor::Time::Delta();
    if (RunInParallel)
        AdvanceTogether(dt);
    else
        AdvanceInTurn(dt);

    if (DisposeOnFinish && actions.empty()) {
        // Set at once because the component lasts until the end of the frame; GetActionRunner must
        // not hand it out in the meantime.
        Destroyed = true;
        Destroy();
    }
}

void ActionRunner::AdvanceInTurn(float dt) {
    // Turns are counted so that callbacks which queue callbacks cannot keep the frame from ending.
    for (std::size_t turns = actions.size(); turns > 0; turns = std::min(turns - 1, actions.size())) {
        // The minimum in the loop header guarantees an entry here, even after an action has
        // emptied the queue. If the last of two actions queues a third, the turns are used up and
        // the third waits for the next frame.
        const ActionPtr head = actions.front();
        if (!TakeTurn(*head, dt))
            return;
        // Removed by identity, not by position, since the action may have removed itself or
        // changed the front during its turn.
        RemoveAction(head);
    }
}

void ActionRunner::AdvanceTogether(float dt) {
    for (nextInPass = 0; nextInPass < actions.size();) {
        // The position moves on before the update, so an action that removes itself is corrected
        // by TakeAt like any other.
        const ActionPtr action = actions[nextInPass++];
        const bool finished = action->Update(dt);
        // Checks that the action is still in its place. If B in A, B, C removes A, the position
        // drops from 2 to 1 and B is found at 0; once B is taken too, the pass goes on with C at
        // 0.
        if (finished && nextInPass > 0 && actions[nextInPass - 1] == action)
            TakeAt(nextInPass - 1);
    }
}

inline namespace MotorObjectActionRunnerAdditions {

ActionRunner& GetActionRunner(ActionHost host) {
    auto runners = host.Object.GetComponents<ActionRunner>();
    // Runners on their way out are still attached, and an action queued on one would be lost with
    // it.
    std::erase_if(runners, [](const auto& runner) { return runner->Destroyed || runner->Doomed(); });
    if (!runners.empty())
        return *runners.back();

    auto& added = host.Object.AddComponent<ActionRunner>();
    added.DisposeOnFinish = true;
    return added;
}

void AddAction(ActionHost host, ActionPtr action, Join join) {
    GetActionRunner(host).AddAction(std::move(action), join);
}

void AddAction(ActionHost host, Base::Action callback) {
    GetActionRunner(host).AddAction(std::move(callback));
}

void AddWait(ActionHost host, float seconds) {
    GetActionRunner(host).AddWait(seconds);
}

void AddBreakPoint(ActionHost host) {
    GetActionRunner(host).AddBreakPoint();
}

}  // namespace MotorObjectActionRunnerAdditions
}  // namespace Zarel::Ui
