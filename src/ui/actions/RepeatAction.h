#pragma once

#include "base/Delegate.h"
#include "ui/actions/IAction.h"

namespace Zarel::Ui {

/// Runs an action again and again. A long step goes through several loops; a loop of no length runs once a step.
class RepeatAction : public IAction {
public:
    /// A negative count means no end.
    RepeatAction(ActionPtr loop, int count);

    float Duration() const override;
    float Elapsed() const override;
    bool Update(float dt) override;

    /// Finishes every loop that is left; without an end, the current one.
    void Finish() override;
    void Rewind() override;

protected:
    /// Readies the next loop, or declines to.
    virtual bool ResetLoop();

private:
    void CompleteLoop();

    ActionPtr loop;
    int loopCount;
    int loopsDone = 0;
    float previousTime = 0;  ///< The summed length of the completed loops.
    bool done;
};

/// Asks its condition after every loop, and ends at the first no.
class ConditionalRepeatAction final : public RepeatAction {
public:
    ConditionalRepeatAction(ActionPtr loop, Base::Delegate<bool()> condition);

private:
    bool ResetLoop() override;

    Base::Delegate<bool()> condition;
};

inline namespace RepeatActionAdditions {

std::shared_ptr<RepeatAction> Repeat(ActionPtr action, int count);
std::shared_ptr<RepeatAction> RepeatForever(ActionPtr action);
std::shared_ptr<ConditionalRepeatAction> RepeatWhile(ActionPtr action, Base::Delegate<bool()> condition);

}  // namespace RepeatActionAdditions
}  // namespace Zarel::Ui
