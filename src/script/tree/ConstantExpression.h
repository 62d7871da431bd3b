/*
 * Holds a value that is fixed when the node is built, which is also the form that a constant
 * subtree takes once it is folded.
 */
#pragma once

#include "script/tree/AbstractEvaluatorExpression.h"

namespace Zarel::Util::VKX::ExpressionTree {

template <class T>
class ConstantExpression : public AbstractEvaluatorExpression<T> {
public:
    explicit ConstantExpression(T value, const Base::Type& type = Base::TypeOf<T>())
        : AbstractEvaluatorExpression<T>(true, {}, type), Value(std::move(value)) {}

    const T Value;

    T GetValue(EvaluatorVariablesRef&) const override { return Value; }
    // The inherited version would build another equal node on each call.
    ExpressionPtr<> Condense() const override { return this->shared_from_this(); }
};

/// Stands in for a formula or a call that could not be built.
template <class T>
class DefaultExpression final : public ConstantExpression<T> {
public:
    // T may be just Variant while type names the actual class, so the default is looked up by type
    // and then unboxed.
    explicit DefaultExpression(const Base::Type& type = Base::TypeOf<T>())
        : ConstantExpression<T>(Unbox<T>(GetDefaultValue(type)), type) {}
};

}  // namespace Zarel::Util::VKX::ExpressionTree
