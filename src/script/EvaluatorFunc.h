#pragma once

#include "base/Errors.h"
#include "script/IEvaluatorExpression.h"

namespace Zarel::Util {

/// A compiled formula, or none. `EvaluatorFunc<>` yields a `Base::Variant`.
template <class T = void>
class EvaluatorFunc {
public:
    EvaluatorFunc() = default;
    explicit EvaluatorFunc(ExpressionPtr<T> expression) : expression(std::move(expression)) {}

    explicit operator bool() const { return expression != nullptr; }
    bool IsConstant() const { return expression && expression->IsConstant(); }

    /// Variables are read from the context first, then from the global store. Errors of functions and members pass on.
    auto operator()(EvaluatorVariables* context = nullptr) const {
        if (!expression)
            throw Base::NullError("There is no formula to evaluate");
        if constexpr (std::is_void_v<T>)
            return expression->GetUntypedValue(context);
        else
            return expression->GetValue(context);
    }

private:
    ExpressionPtr<T> expression;
};

}  // namespace Zarel::Util
