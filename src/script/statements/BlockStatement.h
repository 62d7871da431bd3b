/*
 * Lets a sequence stand where a single statement is expected. Built without arguments it is an
 * empty block, which the while loop uses as its initializer and update.
 */
#pragma once

#include "script/statements/IStatement.h"

#include <vector>

namespace Zarel::Util::VKX::Statements {

/// Statements in order, until one jumps.
class BlockStatement final : public IStatement {
public:
    explicit BlockStatement(std::vector<StatementPtr> statements = {}) : statements(std::move(statements)) {}

    Jump Run(EvaluatorVariablesRef& context) const override;
    Base::Task Start(SteppedRun& run) const override;

private:
    std::vector<StatementPtr> statements;
};

}  // namespace Zarel::Util::VKX::Statements
