#pragma once

#include "script/IEvaluatorExpression.h"
#include "script/statements/IStatement.h"

namespace Zarel::Util::VKX::Statements {

class WaitStatement final : public IStatement {
public:
    /// In seconds; without one, it waits for the next frame.
    explicit WaitStatement(ExpressionPtr<double> duration = nullptr) : duration(std::move(duration)) {}

    /// Raises `InvalidOperationError`.
    Jump Run(EvaluatorVariablesRef& context) const override;
    Base::Task Start(SteppedRun& run) const override;

private:
    ExpressionPtr<double> duration;
};

}  // namespace Zarel::Util::VKX::Statements
