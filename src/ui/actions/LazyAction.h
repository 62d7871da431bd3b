#pragma once

#include "base/Delegate.h"
#include "ui/actions/IAction.h"

namespace Zarel::Ui {

/// Builds its real action when it is reached, from the state of things then. Until then it has no length.
class LazyAction final : public IAction {
public:
    /// Called once for each run. It may answer with no action.
    using ActionEvaluator = Base::Delegate<ActionPtr()>;

    explicit LazyAction(ActionEvaluator evaluator);

    float Duration() const override { return innerAction ? innerAction->Duration() : 0; }
    float Elapsed() const override { return innerAction ? innerAction->Elapsed() : 0; }
    bool Update(float dt) override;
    void Finish() override;
    void Rewind() override;

private:
    ActionPtr Evaluate();

    ActionEvaluator evaluator;
    ActionPtr innerAction;
    bool evaluated = false;
};

ActionPtr Lazy(LazyAction::ActionEvaluator evaluator);

}  // namespace Zarel::Ui
