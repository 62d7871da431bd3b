#pragma once

#include "script/IEvaluatorExpression.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Zarel::Util {

class VariableValue;

using VariableValuePtr = std::shared_ptr<const VariableValue>;
using VariableGetter = std::function<double()>;
using ContextVariableGetter = std::function<double(EvaluatorVariablesRef& context)>;

/// What a variable holds: a number, or a way to compute one at every read.
class VariableValue {
public:
    class ConstantVariableValue;
    class EquationVariableValue;

    /// A constant formula gives its value, and one that does not compile gives NaN, silently.
    static VariableValuePtr ParseEquation(std::string_view equation);
    static VariableValuePtr Wrap(ExpressionPtr<double> expression, std::string source = "<no source>");

    virtual ~VariableValue() = default;

    virtual double GetCurrentValue(EvaluatorVariablesRef& secondaryContext) const = 0;
    virtual bool IsConstant() const { return false; }
    virtual TreeSize Size() const { return {}; }
    virtual std::string ToString() const;

    /// The value without a context.
    double CurrentValue() const;
};

class VariableValue::ConstantVariableValue final : public VariableValue {
public:
    explicit ConstantVariableValue(double value) : value(value) {}

    double GetCurrentValue(EvaluatorVariablesRef&) const override { return value; }
    bool IsConstant() const override { return true; }

private:
    double value;
};

class VariableValue::EquationVariableValue final : public VariableValue {
public:
    static VariableValuePtr Parse(std::string_view equation) { return ParseEquation(equation); }

    /// Raises `NullError` without an expression.
    EquationVariableValue(ExpressionPtr<double> expression, std::string source);

    double GetCurrentValue(EvaluatorVariablesRef& secondaryContext) const override;
    TreeSize Size() const override { return expression->Size(); }
    std::string ToString() const override;

private:
    ExpressionPtr<double> expression;
    std::string source;
};

class DelegateVariableValue final : public VariableValue {
public:
    explicit DelegateVariableValue(VariableGetter getter) : getter(std::move(getter)) {}

    double GetCurrentValue(EvaluatorVariablesRef&) const override { return getter(); }

private:
    VariableGetter getter;
};

class DelegateContextVariableValue final : public VariableValue {
public:
    explicit DelegateContextVariableValue(ContextVariableGetter getter) : getter(std::move(getter)) {}

    double GetCurrentValue(EvaluatorVariablesRef& secondaryContext) const override { return getter(secondaryContext); }

private:
    ContextVariableGetter getter;
};

}  // namespace Zarel::Util
