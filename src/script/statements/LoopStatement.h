#pragma once

#include "base/Errors.h"
#include "script/IEvaluatorExpression.h"
#include "script/statements/IStatement.h"

#include <string_view>

namespace Zarel::Util::VKX::Statements {

/// A loop that was run at once went on for too long.
class TimeoutError : public Base::Error {
public:
    using Error::Error;
};

class LoopStatement : public IStatement {
public:
    /// Run at once, a loop raises `TimeoutError` once its body has been repeated this often after the first pass.
    static constexpr int MaxRepetitions = 1000;
    /// Stepped, there is no limit, but after this many passes without a wait the run gives the frame back.
    static constexpr int PassesPerFrame = 10'000;

    Jump Run(EvaluatorVariablesRef& context) const override;
    Base::Task Start(SteppedRun& run) const override;

protected:
    LoopStatement(std::string_view keyword, StatementPtr initializer, ExpressionPtr<double> condition,
                  StatementPtr update, StatementPtr body);

private:
    bool GoesOn(EvaluatorVariablesRef& context) const;

    std::string_view keyword;
    StatementPtr initializer;
    ExpressionPtr<double> condition;
    StatementPtr update;
    StatementPtr body;
};

class ForLoopStatement final : public LoopStatement {
public:
    /// The initializer and the update always run at once.
    ForLoopStatement(StatementPtr initializer, ExpressionPtr<double> condition, StatementPtr update, StatementPtr body);
};

class WhileLoopStatement final : public LoopStatement {
public:
    WhileLoopStatement(ExpressionPtr<double> condition, StatementPtr body);
};

}  // namespace Zarel::Util::VKX::Statements
