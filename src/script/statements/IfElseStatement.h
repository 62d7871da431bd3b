/*
 * Declares the conditional statement, which evaluates its condition once per execution.
 */
#pragma once

#include "script/IEvaluatorExpression.h"
#include "script/statements/IStatement.h"

namespace Zarel::Util::VKX::Statements {

class IfElseStatement final : public IStatement {
public:
    /// `elseBody` may be null.
    IfElseStatement(ExpressionPtr<double> condition, StatementPtr ifBody, StatementPtr elseBody);

    Jump Run(EvaluatorVariablesRef& context) const override;
    Base::Task Start(SteppedRun& run) const override;

private:
    // Null means that there is nothing to run. The pointer is borrowed from ifBody or elseBody, so
    // it is valid as long as this statement lives.
    const IStatement* Choose(EvaluatorVariablesRef& context) const;

    ExpressionPtr<double> condition;
    StatementPtr ifBody;
    StatementPtr elseBody;
};

}  // namespace Zarel::Util::VKX::Statements
