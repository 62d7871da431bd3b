/*
 * Picks one of two bodies by a numeric condition and runs it, either at once or as a nested task.
 */
#include "script/statements/IfElseStatement.h"

#include "foundation/numbers/NumberUtil.h"

namespace Zarel::Util::VKX::Statements {

IfElseStatement::IfElseStatement(ExpressionPtr<double> condition, StatementPtr ifBody, StatementPtr elseBody)
    : condition(std::move(condition)), ifBody(std::move(ifBody)), elseBody(std::move(elseBody)) {}

Jump IfElseStatement::Run(EvaluatorVariablesRef& context) const {
    const IStatement* body = Choose(context);
    return body ? body->Run(context) : Jump();
}

Base::Task IfElseStatement::Start(SteppedRun& run) const {
    // Without a body, run.Result is left untouched. That counts as no jump because loops clear it
    // after a pass and a switch stops at the first jump.
    if (const IStatement* body = Choose(run.Context)) {
        const Base::Task task = body->Start(run);
        co_yield task;
    }
}

const IStatement* IfElseStatement::Choose(EvaluatorVariablesRef& context) const {
    return (NumberUtil::IsNonZero(condition->GetValue(context)) ? ifBody : elseBody).get();
}

}  // namespace Zarel::Util::VKX::Statements
