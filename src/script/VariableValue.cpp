#include "script/VariableValue.h"

#include "base/text/Format.h"
#include "script/ExpressionParser.h"

namespace Zarel::Util {

VariableValuePtr VariableValue::ParseEquation(std::string_view equation) {
    const ExpressionPtr<double> expression = ExpressionParser::ParseInfixToExpression<double>(equation, false);
    if (expression->IsConstant())
        return std::make_shared<ConstantVariableValue>(expression->GetValue());
    return Wrap(expression, std::string(equation));
}

VariableValuePtr VariableValue::Wrap(ExpressionPtr<double> expression, std::string source) {
    return std::make_shared<EquationVariableValue>(std::move(expression), std::move(source));
}

std::string VariableValue::ToString() const {
    return Base::FormatNumber(CurrentValue());
}

double VariableValue::CurrentValue() const {
    EvaluatorVariablesRef none;
    return GetCurrentValue(none);
}

VariableValue::EquationVariableValue::EquationVariableValue(ExpressionPtr<double> expression, std::string source)
    : expression(std::move(expression)), source(std::move(source)) {
    if (!this->expression)
        throw Base::NullError("An equation needs an expression");
}

double VariableValue::EquationVariableValue::GetCurrentValue(EvaluatorVariablesRef& secondaryContext) const {
    return expression->GetValue(secondaryContext);
}

std::string VariableValue::EquationVariableValue::ToString() const {
    return Base::Format("\"{0}\"; {1}", source, CurrentValue());
}

}  // namespace Zarel::Util
