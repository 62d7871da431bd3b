#pragma once

#include "engine/scene/Component.h"
#include "ui/actions/IAction.h"

#include <vector>

namespace Zarel::Ui {

/// When a queued action runs: after the one queued before it, or in one group with it.
enum class Join { AfterLast, WithLast };

/// A queue of actions that advances once a frame while it is enabled. Time that an action leaves over goes to the next.
/// An action may change the queue that it runs from. Removing an action does not finish it.
class ActionRunner : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<ActionRunner>& type);

    /// Marks the place at which skipping stops.
    class BreakPointAction final : public IAction {
    public:
        float Duration() const override { return 0; }
        float Elapsed() const override { return 0; }
        void Finish() override {}
        bool Update(float) override { return true; }
        void Rewind() override {}
    };

    bool RunInParallel = false;
    bool DisposeOnFinish = false;  ///< The component destroys itself after a frame that leaves the queue empty.
    bool Finishable = true;        ///< Whether it may be skipped.
    bool UnscaledTime = false;
    bool Destroyed = false;  ///< It has disposed of itself, and goes at the end of the frame.

    /// Nothing joins a break point: the action then follows it.
    void AddAction(ActionPtr action, Join join = Join::AfterLast);
    void AddAction(Base::Action callback);
    void AddWait(float seconds);

    /// Adds nothing to a queue that is empty or that starts with a break point.
    void AddBreakPoint();

    /// Skips: finishes the actions up to and including the first break point, also those that they queue meanwhile.
    void FinishToNextBreakPoint();

    /// Says whether it was queued.
    bool RemoveAction(const ActionPtr& action);
    void RemoveAllActions();

    std::vector<ActionPtr> GetActions() const { return actions; }
    int Count() const { return static_cast<int>(actions.size()); }

protected:
    /// Everything that is queued passes through here.
    virtual void Enqueue(ActionPtr action, Join join);
    void Update() override;

private:
    void AdvanceInTurn(float dt);
    void AdvanceTogether(float dt);
    ActionPtr TakeAt(std::size_t index);

    std::vector<ActionPtr> actions;
    std::size_t nextInPass = 0;  ///< Where a parallel pass goes on; removals keep it on the same action.
};

inline namespace MotorObjectActionRunnerAdditions {

/// A scene object, given as itself or by one of its components.
struct ActionHost {
    ActionHost(Motor::SceneObject& object) : Object(object) {}
    ActionHost(const Motor::Component& component) : Object(component.Object()) {}

    Motor::SceneObject& Object;
};

/// The object's last live runner, or else a new one that disposes of itself when it has nothing left to do.
ActionRunner& GetActionRunner(ActionHost host);

// These queue on that runner.
void AddAction(ActionHost host, ActionPtr action, Join join = Join::AfterLast);
void AddAction(ActionHost host, Base::Action callback);
void AddWait(ActionHost host, float seconds);
void AddBreakPoint(ActionHost host);

}  // namespace MotorObjectActionRunnerAdditions
}  // namespace Zarel::Ui
