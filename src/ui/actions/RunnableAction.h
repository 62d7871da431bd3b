#pragma once

#include "base/Delegate.h"
#include "ui/actions/DurationAction.h"

namespace Zarel::Ui {

/// Does something when its time is up or it is finished, once for each run.
class AbstractRunnableAction : public DurationAction {
public:
    bool Update(float dt) override;
    void Rewind() override;
    void Finish() override;

protected:
    using DurationAction::DurationAction;

private:
    virtual void Run() = 0;
    void RunOnce();

    bool done = false;
};

/// Waits, then calls a callback if it has one.
class RunnableAction final : public AbstractRunnableAction {
public:
    using DoAction = Base::Action;

    RunnableAction(DoAction action, float duration);

private:
    void Run() override;

    DoAction action;
};

/// A step of no length that calls `action`.
DurationActionPtr Do(RunnableAction::DoAction action);
DurationActionPtr Wait(float seconds);

}  // namespace Zarel::Ui
