#pragma once

#include "script/tree/VariableExpression.h"

namespace Zarel::Util::VKX::ExpressionTree {

/// `x * Factor + Offset` for a variable x, of which prices and rewards are often made, in one node rather than two. It
/// stands for the nodes that it replaces in warnings and limits, and its value is theirs to the last bit: IEEE
/// arithmetic rounds x - c as x + -c, c - x * m as c + x * -m and x * 1 as x, and adding -0 changes nothing.
class LinearExpression final : public AbstractEvaluatorExpression<double> {
public:
    LinearExpression(std::shared_ptr<const VariableExpression> variable, double factor, double offset, TreeSize size)
        : AbstractEvaluatorExpression(variable->IsConstant(), size), variable(std::move(variable)), factor(factor),
          offset(offset) {}

    /// Added to a product, it leaves it as it is, a zero of either sign included.
    static constexpr double NoOffset = -0.0;

    const std::shared_ptr<const VariableExpression>& Variable() const { return variable; }
    double Factor() const { return factor; }
    double Offset() const { return offset; }

    double GetValue(EvaluatorVariablesRef& context) const override {
        return variable->GetValue(context) * factor + offset;
    }

    std::string ClassName() const override { return "BinaryExpression"; }

private:
    std::shared_ptr<const VariableExpression> variable;
    double factor;
    double offset;
};

}  // namespace Zarel::Util::VKX::ExpressionTree
