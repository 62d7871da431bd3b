#pragma once

#include "script/tree/ConstantExpression.h"
#include "script/tree/IEvaluatorAssignee.h"

namespace Zarel::Util::VKX::ExpressionTree {

/// `$name`: a context object of the context, else of the global store, else none.
class ContextValueExpression final : public AbstractEvaluatorExpression<Base::Variant>, public IEvaluatorAssignee {
public:
    /// The name keeps its `$`.
    explicit ContextValueExpression(std::string variableName);

    const std::string VariableName;

    Base::Variant GetValue(EvaluatorVariablesRef& context) const override;

    bool IsAssignableFrom(const IEvaluatorExpression<>&) const override { return true; }
    Base::Variant Assign(EvaluatorVariablesRef& context, const IEvaluatorExpression<>& expression) const override;
    void AssignDirect(EvaluatorVariablesRef& context, const Base::Variant& value) const override;
};

}  // namespace Zarel::Util::VKX::ExpressionTree
