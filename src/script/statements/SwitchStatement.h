#pragma once

#include "script/IEvaluatorExpression.h"
#include "script/statements/IStatement.h"

#include <optional>
#include <span>
#include <vector>

namespace Zarel::Util::VKX::Statements {

struct CaseStatement {
    std::optional<Base::Variant> Label;  ///< None for the default case.
    StatementPtr Body;
};

/// A label matches a value of its own type only. Of equal labels, and of several defaults, the last one counts.
class SwitchStatement final : public IStatement {
public:
    SwitchStatement(ExpressionPtr<> parameter, std::vector<CaseStatement> cases);

    Jump Run(EvaluatorVariablesRef& context) const override;
    Base::Task Start(SteppedRun& run) const override;

private:
    /// The matching case and all that it can fall through to.
    std::span<const CaseStatement> CasesToRun(EvaluatorVariablesRef& context) const;

    ExpressionPtr<> parameter;
    std::vector<CaseStatement> cases;
    Base::OrderedMap<Base::Variant, std::size_t> caseIndices;
    std::size_t defaultCaseIndex;  ///< Past the end if there is none.
};

}  // namespace Zarel::Util::VKX::Statements
