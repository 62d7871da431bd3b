#pragma once

#include "base/Variant.h"
#include "script/EvaluatorVariablesRef.h"

#include <memory>
#include <string>

namespace Zarel::Util {

/// A node of a compiled formula, with all below it. Trees never change and are shared freely. T is double, float, int,
/// std::string (no text reads as an empty one), or Base::Variant for every other value type.
template <class T = void>
class IEvaluatorExpression;

template <class T = void>
using ExpressionPtr = std::shared_ptr<const IEvaluatorExpression<T>>;

/// What evaluating a tree can cost.
struct TreeSize {
    int Depth = 1;
    int Nodes = 1;  ///< A subtree that is used twice counts twice.

    void AddOperand(const IEvaluatorExpression<>& operand);
};

/// A node of any value type.
template <>
class IEvaluatorExpression<void> : public std::enable_shared_from_this<IEvaluatorExpression<>> {
public:
    virtual ~IEvaluatorExpression() = default;

    virtual Base::Variant GetUntypedValue(EvaluatorVariablesRef& context) const = 0;
    Base::Variant GetUntypedValue(EvaluatorVariables* context = nullptr) const;

    /// The same formula with its constant parts computed, of the same value type.
    virtual ExpressionPtr<> Condense() const = 0;

    /// As warnings name the node: "ConstantExpression".
    virtual std::string ClassName() const;

    const Base::Type& GetReturnType() const { return returnType; }
    /// Whether the value is fixed and needs no context.
    bool IsConstant() const { return constant; }
    TreeSize Size() const { return size; }

protected:
    IEvaluatorExpression(const Base::Type& returnType, bool constant, TreeSize size)
        : returnType(returnType), constant(constant), size(size) {}

private:
    const Base::Type& returnType;
    bool constant;
    TreeSize size;
};

template <class T>
class IEvaluatorExpression : public IEvaluatorExpression<> {
public:
    virtual T GetValue(EvaluatorVariablesRef& context) const = 0;

    /// A context that the formula makes for its assignments is dropped.
    T GetValue(EvaluatorVariables* context = nullptr) const {
        EvaluatorVariablesRef slot(context);
        return GetValue(slot);
    }

    using IEvaluatorExpression<>::GetUntypedValue;
    Base::Variant GetUntypedValue(EvaluatorVariablesRef& context) const final { return GetValue(context); }

protected:
    IEvaluatorExpression(const Base::Type& returnType, bool constant, TreeSize size)
        : IEvaluatorExpression<>(returnType, constant, size) {}
};

/// The tree as one that yields T; null if it is null or yields something else.
template <class T>
ExpressionPtr<T> ExpressionAs(const ExpressionPtr<>& expression) {
    return std::dynamic_pointer_cast<const IEvaluatorExpression<T>>(expression);
}

}  // namespace Zarel::Util
