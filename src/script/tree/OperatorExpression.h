/*
 * Provides one node type for the operators that need all their operands. The constructor wraps
 * each child in an Operand and derives from the children whether the node is constant and how
 * large it is. GetValue gathers the operands' values through the recursive Apply and then calls
 * the stored function, while CreateNonConstant builds the same node over condensed children.
 */
#pragma once

#include "script/tree/Operand.h"

#include <array>
#include <functional>
#include <tuple>

namespace Zarel::Util::VKX::ExpressionTree {

/// Applies a function to its operands, which it evaluates from left to right.
template <class Function, class Result, class... Args>
class OperatorExpression final : public AbstractEvaluatorExpression<Result> {
public:
    /// `foldable` says that the function's result depends on its arguments alone.
    OperatorExpression(Function function, ExpressionPtr<Args>... nodes, bool foldable)
        : AbstractEvaluatorExpression<Result>((foldable && ... && nodes->IsConstant()), SizeAbove(nodes...)),
          function(std::move(function)), operands(std::move(nodes)...), foldable(foldable) {}

    Result GetValue(EvaluatorVariablesRef& context) const override { return Apply(context); }

    std::string ClassName() const override {
        // Indexed by the number of operands, so two give "BinaryExpression". The table ends at
        // three; a larger operator needs a further name here.
        constexpr std::array Names = {"NullaryExpression", "UnaryExpression", "BinaryExpression", "TernaryExpression"};
        return Names[sizeof...(Args)];
    }

private:
    /// Evaluates one operand at a time, since the order within an argument list is unspecified.
    template <class... Values>
    [[gnu::always_inline]] Result Apply([[maybe_unused]] EvaluatorVariablesRef& context,
                                        const Values&... values) const {
        // The number of values in hand is also the index of the next operand. For a - b, the first
        // call evaluates operand 0, the second operand 1, and the third has both and calls the
        // function.
        if constexpr (sizeof...(Values) == sizeof...(Args))
            return function(values...);
        else
            return Apply(context, values..., std::get<sizeof...(Values)>(operands)(context));
    }

    ExpressionPtr<> CreateNonConstant() const override {
        const auto rebuild = [this](const Operand<Args>&... operand) {
            // Going through the constructor makes new Operands, which look again at what kind of
            // node each child is now; the pointers cached in the old ones belong to the old
            // children. Passing foldable on keeps a function that depends on more than its
            // arguments from becoming constant.
            return std::make_shared<OperatorExpression>(function, Condensed(operand.Node())..., foldable);
        };
        return std::apply(rebuild, operands);
    }

    Function function;
    std::tuple<Operand<Args>...> operands;
    bool foldable;
};

// Function can be given as a concrete callable type, which spares the indirect call of
// std::function.
template <class Result, class Function = std::function<Result()>>
using NullaryExpression = OperatorExpression<Function, Result>;

template <class A, class Result, class Function = std::function<Result(A)>>
using UnaryExpression = OperatorExpression<Function, Result, A>;

template <class A, class B, class Result, class Function = std::function<Result(A, B)>>
using BinaryExpression = OperatorExpression<Function, Result, A, B>;

template <class A, class B, class C, class Result, class Function = std::function<Result(A, B, C)>>
using TernaryExpression = OperatorExpression<Function, Result, A, B, C>;

}  // namespace Zarel::Util::VKX::ExpressionTree
