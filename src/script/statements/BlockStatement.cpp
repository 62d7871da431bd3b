/*
 * Runs statements in order, either in one go or as a coroutine, and stops at the first jump so
 * that the enclosing statement can deal with it.
 */
#include "script/statements/BlockStatement.h"

namespace Zarel::Util::VKX::Statements {

Jump BlockStatement::Run(EvaluatorVariablesRef& context) const {
    for (const StatementPtr& statement : statements)
        if (const Jump jump = statement->Run(context))
            return jump;
    return {};
}

Base::Task BlockStatement::Start(SteppedRun& run) const {
    for (const StatementPtr& statement : statements) {
        // The local keeps the statement's task alive while this coroutine is suspended.
        const Base::Task task = statement->Start(run);
        co_yield task;
        if (run.Result)
            co_return;
    }
}

}  // namespace Zarel::Util::VKX::Statements
