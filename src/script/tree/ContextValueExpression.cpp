/*
 * Reads and writes context values by name. A read prefers the run's own context and falls back to
 * the global one. A write goes to the run's own, created if need be, so later reads find that
 * value before a global one.
 */
#include "script/tree/ContextValueExpression.h"

#include "script/EvaluatorVariables.h"

namespace Zarel::Util::VKX::ExpressionTree {

ContextValueExpression::ContextValueExpression(std::string variableName)
    : AbstractEvaluatorExpression(false, {}), VariableName(std::move(variableName)) {}

Base::Variant ContextValueExpression::GetValue(EvaluatorVariablesRef& context) const {
    // context.Value may be null, so it is tested before it is asked for the name.
    const bool local = context.Value && context.Value->HasContextValue(VariableName);
    return (local ? *context.Value : EvaluatorVariables::Instance()).GetContextValue<Base::Variant>(VariableName);
}

Base::Variant ContextValueExpression::Assign(EvaluatorVariablesRef& context,
                                             const IEvaluatorExpression<>& expression) const {
    Base::Variant value = expression.GetUntypedValue(context);
    AssignDirect(context, value);
    return value;
}

void ContextValueExpression::AssignDirect(EvaluatorVariablesRef& context, const Base::Variant& value) const {
    context.GetOrCreate().SetContextValue(VariableName, value);
}

}  // namespace Zarel::Util::VKX::ExpressionTree
