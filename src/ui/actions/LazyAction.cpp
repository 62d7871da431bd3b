/*
 * Puts off building an action until the first step or finish, then forwards to it; a rewind
 * discards it so that the next run builds a new one.
 */
#include "ui/actions/LazyAction.h"

#include <utility>

namespace Zarel::Ui {

LazyAction::LazyAction(ActionEvaluator evaluator) : evaluator(std::move(evaluator)) {}

bool LazyAction::Update(float dt) {
    const ActionPtr action = Evaluate();
    return !action || action->Update(dt);
}

void LazyAction::Finish() {
    if (const ActionPtr action = Evaluate())
        action->Finish();
}

void LazyAction::Rewind() {
    // The old action is rewound before it is dropped, so that it can return to its start state.
    if (innerAction)
        innerAction->Rewind();
    innerAction.reset();
    evaluated = false;
}

ActionPtr LazyAction::Evaluate() {
    // The flag is set before the call, so a null answer is remembered and a nested call does not
    // build a second action.
    if (!std::exchange(evaluated, true) && evaluator)
        innerAction = evaluator();
    return innerAction;
}

ActionPtr Lazy(LazyAction::ActionEvaluator evaluator) {
    return std::make_shared<LazyAction>(std::move(evaluator));
}

}  // namespace Zarel::Ui
