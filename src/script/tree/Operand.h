#pragma once

#include "script/tree/VariableExpression.h"

namespace Zarel::Util::VKX::ExpressionTree {

/// A node as its parent holds it. Half of any tree is constants and variables, and reading those in place rather than
/// through a virtual call is what keeps up with a bytecode interpreter.
template <class T>
class Operand {
public:
    explicit Operand(ExpressionPtr<T> node)
        : node(std::move(node)), constant(dynamic_cast<const ConstantExpression<T>*>(this->node.get())),
          variable(dynamic_cast<const VariableExpression*>(this->node.get())) {}

    const ExpressionPtr<T>& Node() const { return node; }

    [[gnu::always_inline]] T operator()(EvaluatorVariablesRef& context) const {
        if constexpr (std::same_as<T, double>)
            if (variable)
                return variable->GetValue(context);
        return constant ? constant->Value : node->GetValue(context);
    }

private:
    ExpressionPtr<T> node;
    const ConstantExpression<T>* constant;
    const VariableExpression* variable;
};

}  // namespace Zarel::Util::VKX::ExpressionTree
