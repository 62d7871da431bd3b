/*
 * Evaluates only the operands that the result depends on, so an assignment in a skipped operand
 * does not happen. The logical and conditional nodes apply the same idea to constancy: an operand
 * that a constant left side or condition rules out does not keep the node from being constant. The
 * sizes of all operands count nevertheless.
 */
#pragma once

#include "foundation/numbers/NumberUtil.h"
#include "script/tree/Operand.h"

// The operators that leave an operand unevaluated.
namespace Zarel::Util::VKX::ExpressionTree {

/// `&&` and `||`. `Decisive` is the truth of the left operand that settles the matter.
template <bool Decisive>
class ShortCircuitExpression final : public AbstractEvaluatorExpression<double> {
public:
    // The left value is read without a context, which the check for a constant before it allows.
    // `0 && x` is constant although x is not, as the 0 settles it; `1 && x` is constant only if x
    // is.
    ShortCircuitExpression(const ExpressionPtr<double>& a, const ExpressionPtr<double>& b)
        : AbstractEvaluatorExpression(a->IsConstant() && (Settles(a->GetValue()) || b->IsConstant()), SizeAbove(a, b)),
          a(a), b(b) {}

    double GetValue(EvaluatorVariablesRef& context) const override {
        // Yields a truth value, not an operand: `5 && 7` gives 1, not 7.
        return Settles(a(context)) ? Decisive : NumberUtil::IsNonZero(b(context));
    }

    std::string ClassName() const override {
        return Decisive ? "ShortCircuitOrExpression" : "ShortCircuitAndExpression";
    }

private:
    // A zero settles `&&` and a non-zero value settles `||`.
    static bool Settles(double left) { return NumberUtil::IsNonZero(left) == Decisive; }

    Operand<double> a;
    Operand<double> b;
};

using ShortCircuitAndExpression = ShortCircuitExpression<false>;
using ShortCircuitOrExpression = ShortCircuitExpression<true>;

/// `condition ? a : b`
template <class T>
class ShortCircuitConditionalExpression final : public AbstractEvaluatorExpression<T> {
public:
    // With a constant condition only the chosen branch must be constant: `1 ? 2 : x` is, `0 ? 2 :
    // x` is only if x is.
    ShortCircuitConditionalExpression(const ExpressionPtr<double>& condition, const ExpressionPtr<T>& a,
                                      const ExpressionPtr<T>& b)
        : AbstractEvaluatorExpression<T>(condition->IsConstant() &&
                                             (NumberUtil::IsNonZero(condition->GetValue()) ? a : b)->IsConstant(),
                                         SizeAbove(condition, a, b)),
          condition(condition), a(a), b(b) {}

    T GetValue(EvaluatorVariablesRef& context) const override {
        return NumberUtil::IsNonZero(condition(context)) ? a(context) : b(context);
    }

private:
    Operand<double> condition;
    Operand<T> a;
    Operand<T> b;
};

/// `variable ?? otherResult`: the variable if it is defined anywhere, even as 0.
class NullCoalescingExpression final : public AbstractEvaluatorExpression<double> {
public:
    // Not constant even over a constant fallback, since whether the variable is defined is known
    // only on evaluation. The base is initialised first, so the sizes are read before the pointers
    // are moved from.
    NullCoalescingExpression(std::shared_ptr<const VariableExpression> variable, ExpressionPtr<double> otherResult)
        : AbstractEvaluatorExpression(false, SizeAbove(variable, otherResult)), variable(std::move(variable)),
          otherResult(std::move(otherResult)) {}

    double GetValue(EvaluatorVariablesRef& context) const override {
        // The value alone could not decide, because an undefined variable also reads as 0.
        return variable->IsDefined(context) ? variable->GetValue(context) : otherResult->GetValue(context);
    }

private:
    ExpressionPtr<> CreateNonConstant() const override {
        // The variable is kept uncondensed, as the node needs a VariableExpression to ask whether
        // it is defined.
        return std::make_shared<NullCoalescingExpression>(variable, Condensed(otherResult));
    }

    std::shared_ptr<const VariableExpression> variable;
    ExpressionPtr<double> otherResult;
};

}  // namespace Zarel::Util::VKX::ExpressionTree
