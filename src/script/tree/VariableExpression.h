#pragma once

#include "script/VariableCell.h"
#include "script/tree/ConstantExpression.h"
#include "script/tree/IEvaluatorAssignee.h"

namespace Zarel::Util::VKX::ExpressionTree {

/// Reads from the context if that has the name, else from the global store, else 0. Writes go to the context, and text
/// is stored as an equation.
class VariableExpression final : public AbstractEvaluatorExpression<double>, public IEvaluatorAssignee {
public:
    explicit VariableExpression(std::string variableName);

    const std::string VariableName;

    bool IsDefined(const EvaluatorVariablesRef& context) const {
        return (cell && cell->IsIn(context.Value)) || FindCell(context.Value);
    }

    double GetValue(EvaluatorVariablesRef& context) const override {
        return IsDefined(context) ? cell->Read(context) : 0;
    }

    void SetValue(EvaluatorVariablesRef& context, double value) const {
        if (context.Value && cell && cell->IsIn(context.Value) && !cell->Reserved)
            cell->Set(value);
        else
            Define(context, value);
    }

    bool IsAssignableFrom(const IEvaluatorExpression<>& expression) const override;
    Base::Variant Assign(EvaluatorVariablesRef& context, const IEvaluatorExpression<>& expression) const override;
    void AssignDirect(EvaluatorVariablesRef& context, const Base::Variant& value) const override;

private:
    bool FindCell(const EvaluatorVariables* context) const;
    void Define(EvaluatorVariablesRef& context, double value) const;

    mutable std::shared_ptr<VariableCell> cell;  ///< Where the name was found last.
};

}  // namespace Zarel::Util::VKX::ExpressionTree
