/*
 * Negates a number; WithSign wraps the operand only when the sign is not positive and the operand
 * yields a double, and otherwise hands it back unchanged.
 */
#pragma once

#include "script/tree/Operand.h"

namespace Zarel::Util::VKX::ExpressionTree {

class SignExpression final : public AbstractEvaluatorExpression<double> {
public:
    /// A sign has no effect on anything but a double.
    static ExpressionPtr<> WithSign(ExpressionPtr<> arg, int sign) {
        // Null for an operand of another type, such as text, which then passes through whatever
        // the sign.
        const ExpressionPtr<double> number = ExpressionAs<double>(arg);
        return sign > 0 || !number ? arg : std::make_shared<SignExpression>(number);
    }

    explicit SignExpression(const ExpressionPtr<double>& a)
        : AbstractEvaluatorExpression(a->IsConstant(), SizeAbove(a)), a(a) {}

    // Negation rather than subtraction from 0, so that 0 becomes -0.
    double GetValue(EvaluatorVariablesRef& context) const override { return -a(context); }

private:
    ExpressionPtr<> CreateNonConstant() const override { return std::make_shared<SignExpression>(Condensed(a.Node())); }

    Operand<double> a;
};

}  // namespace Zarel::Util::VKX::ExpressionTree
