#pragma once

#include "script/tree/VariableExpression.h"

namespace Zarel::Util::VKX::ExpressionTree {

/// Marks the nodes that store a value.
class IAssignmentExpression {};

/// Raises `CastError` if the target cannot be assigned to, which includes a built-in constant once it is folded.
template <class T>
class AssignmentExpression final : public AbstractEvaluatorExpression<T>, public IAssignmentExpression {
public:
    AssignmentExpression(const ExpressionPtr<>& lValue, const ExpressionPtr<>& rValue, const Base::Type& type)
        : AbstractEvaluatorExpression<T>(false, SizeAbove(lValue, rValue), type), lValue(lValue), rValue(rValue),
          target(IEvaluatorAssignee::Require(lValue)), variable(dynamic_cast<const VariableExpression*>(&target)),
          number(ExpressionAs<double>(rValue)) {}

    T GetValue(EvaluatorVariablesRef& context) const override {
        if constexpr (std::same_as<T, double>) {
            if (variable && number) {
                const double value = number->GetValue(context);
                variable->SetValue(context, value);
                return value;
            }
        }
        return Unbox<T>(target.Assign(context, *rValue));
    }

private:
    ExpressionPtr<> CreateNonConstant() const override {
        return std::make_shared<AssignmentExpression>(lValue->Condense(), rValue->Condense(), this->GetReturnType());
    }

    ExpressionPtr<> lValue;
    ExpressionPtr<> rValue;
    const IEvaluatorAssignee& target;

    /// Both are set for the common case, a number into a variable, which needs no variants.
    const VariableExpression* variable;
    ExpressionPtr<double> number;
};

/// `++` and `--`. Raises `CastError` if the operand cannot be assigned to.
class IncrementExpression final : public AbstractEvaluatorExpression<double>, public IAssignmentExpression {
public:
    IncrementExpression(const ExpressionPtr<double>& value, double amount, bool postfix)
        : AbstractEvaluatorExpression(false, SizeAbove(value, value)), value(value),
          target(IEvaluatorAssignee::Require(value)), amount(amount), postfix(postfix) {}

    double GetValue(EvaluatorVariablesRef& context) const override {
        const double before = value->GetValue(context);
        target.AssignDirect(context, before + amount);
        return postfix ? before : before + amount;
    }

private:
    ExpressionPtr<double> value;
    const IEvaluatorAssignee& target;
    double amount;
    bool postfix;
};

}  // namespace Zarel::Util::VKX::ExpressionTree
