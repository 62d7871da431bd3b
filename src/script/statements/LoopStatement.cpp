/*
 * Runs for and while loops through one shared implementation. Run finishes at once and limits the
 * repetitions, while Start yields the body of each pass as a nested task and gives the frame back
 * after many passes. Both test the condition before a pass and run the update after it, unless the
 * body broke out.
 */
#include "script/statements/LoopStatement.h"

#include "base/text/Format.h"
#include "foundation/numbers/NumberUtil.h"
#include "script/statements/BlockStatement.h"

#include <utility>

namespace Zarel::Util::VKX::Statements {

LoopStatement::LoopStatement(std::string_view keyword, StatementPtr initializer, ExpressionPtr<double> condition,
                             StatementPtr update, StatementPtr body)
    : keyword(keyword), initializer(std::move(initializer)), condition(std::move(condition)), update(std::move(update)),
      body(std::move(body)) {}

Jump LoopStatement::Run(EvaluatorVariablesRef& context) const {
    initializer->Run(context);
    for (int repetitions = 0; GoesOn(context); ++repetitions) {
        // A continue has already cut the body short, so it needs nothing more here and the update
        // still runs.
        if (const Jump jump = body->Run(context); jump.IsBreak())
            return jump.ConsumeBreak();
        // The count starts at 0 and is tested after the body, so the error comes in pass 1001,
        // before its update.
        if (repetitions == MaxRepetitions)
            throw TimeoutError(Base::Format("Exceeded maximum repetitions in {0} loop ({1}) outside of coroutine",
                                            keyword, MaxRepetitions));
        update->Run(context);
    }
    return {};
}

Base::Task LoopStatement::Start(SteppedRun& run) const {
    initializer->Run(run.Context);
    while (GoesOn(run.Context)) {
        const Base::Task pass = body->Start(run);
        co_yield pass;
        // The exchange also clears the result. A continue left over from the last pass would
        // otherwise look like a jump to whatever follows the loop.
        if (const Jump jump = std::exchange(run.Result, {}); jump.IsBreak()) {
            run.Result = jump.ConsumeBreak();
            co_return;
        }
        update->Run(run.Context);
        // The counter belongs to the run, so nested loops add to it together: with 1000 inner
        // passes for each outer one, the limit is reached during the tenth outer pass.
        if (++run.PassesSincePause >= PassesPerFrame)
            co_yield Base::NextFrame{};
    }
}

bool LoopStatement::GoesOn(EvaluatorVariablesRef& context) const {
    return NumberUtil::IsNonZero(condition->GetValue(context));
}

ForLoopStatement::ForLoopStatement(StatementPtr initializer, ExpressionPtr<double> condition, StatementPtr update,
                                   StatementPtr body)
    : LoopStatement("for", std::move(initializer), std::move(condition), std::move(update), std::move(body)) {}

// The base calls its initializer and update without a null check, so a while loop passes empty
// blocks.
WhileLoopStatement::WhileLoopStatement(ExpressionPtr<double> condition, StatementPtr body)
    : LoopStatement("while", std::make_shared<BlockStatement>(), std::move(condition),
                    std::make_shared<BlockStatement>(), std::move(body)) {}

}  // namespace Zarel::Util::VKX::Statements
