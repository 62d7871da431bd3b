/*
 * Finds and writes a variable by name, remembering its cell so that later reads and writes can
 * skip the look-up. Assign evaluates the expression and passes the value to AssignDirect, which
 * stores numbers through SetValue and text as an equation.
 */
#include "script/tree/VariableExpression.h"

#include "script/EvaluatorVariables.h"

#include <limits>

namespace Zarel::Util::VKX::ExpressionTree {

// The base reads the name before the member takes it over by move.
VariableExpression::VariableExpression(std::string variableName)
    : AbstractEvaluatorExpression(EvaluatorVariables::Instance().IsVariableConstant(variableName), {}),
      VariableName(std::move(variableName)) {}

bool VariableExpression::IsAssignableFrom(const IEvaluatorExpression<>& expression) const {
    const Base::Type& type = expression.GetReturnType();
    return type == Base::TypeOf<double>() || type == Base::TypeOf<std::string>();
}

Base::Variant VariableExpression::Assign(EvaluatorVariablesRef& context,
                                         const IEvaluatorExpression<>& expression) const {
    Base::Variant value = expression.GetUntypedValue(context);
    AssignDirect(context, value);
    if (value.GetKind() == Base::Variant::Kind::Double)
        return value;
    // Text was stored as an equation and yields 0. Any other kind was not stored, and NaN says so.
    return value.IsText() ? 0 : std::numeric_limits<double>::quiet_NaN();
}

void VariableExpression::AssignDirect(EvaluatorVariablesRef& context, const Base::Variant& value) const {
    EvaluatorVariables& store = context.GetOrCreate();
    if (value.GetKind() == Base::Variant::Kind::Double)
        SetValue(context, value.To<double>());
    else if (const std::string* equation = value.AsText())
        store.SetVariable(VariableName, *equation);
}

// A name in the context hides the global one. Otherwise a remembered cell is kept only if it is in
// the global store; one left from another context is replaced, possibly by null when the name is
// unknown.
bool VariableExpression::FindCell(const EvaluatorVariables* context) const {
    if (context && context->HasVariable(VariableName))
        cell = context->FindCell(VariableName);
    else if (!cell || !cell->IsIn(nullptr))
        cell = EvaluatorVariables::Instance().FindCell(VariableName);
    return cell != nullptr;
}

void VariableExpression::Define(EvaluatorVariablesRef& context, double value) const {
    EvaluatorVariables& store = context.GetOrCreate();
    store.SetVariable(VariableName, value);
    // Fetched after the write, which may be what created the variable.
    cell = store.FindCell(VariableName);
}

}  // namespace Zarel::Util::VKX::ExpressionTree
