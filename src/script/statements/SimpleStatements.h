/*
 * Turns an expression, a break and a continue into statements. The last two only report a Jump, on
 * which the enclosing loops and switches act. A stepped run reaches Run through the inherited
 * Start.
 */
#pragma once

#include "script/IEvaluatorExpression.h"
#include "script/statements/IStatement.h"

// The statements that hold no others and never wait.
namespace Zarel::Util::VKX::Statements {

class ExpressionStatement final : public IStatement {
public:
    explicit ExpressionStatement(ExpressionPtr<> expression) : expression(std::move(expression)) {}

    Jump Run(EvaluatorVariablesRef& context) const override {
        // The value is dropped; what counts is the side effect, such as an assignment.
        expression->GetUntypedValue(context);
        return {};
    }

private:
    ExpressionPtr<> expression;
};

class BreakStatement final : public IStatement {
public:
    explicit BreakStatement(int count) : breakCount(count) {}

    Jump Run(EvaluatorVariablesRef&) const override { return {Jump::Type::Break, breakCount}; }

private:
    int breakCount;
};

class ContinueStatement final : public IStatement {
public:
    Jump Run(EvaluatorVariablesRef&) const override { return {Jump::Type::Continue}; }
};

}  // namespace Zarel::Util::VKX::Statements
