/*
 * Compiles a condition's formula once, at construction, and keeps the postfix text beside it for
 * comparing and saving.
 */
#include "script/Conditional.h"

#include "foundation/numbers/NumberUtil.h"
#include "script/ExpressionParser.h"

namespace Zarel::Util {
namespace {

constexpr char InfixKey[] = "evaluator";
constexpr char PostfixKey[] = "_internal_rpn";

}  // namespace

Conditional::Conditional(const JSONObject& obj) {
    if (obj.ContainsKey(InfixKey))
        rpnExpression = ExpressionParser::ParseInfixToRPN(obj.OptString(InfixKey), true);
    else if (obj.ContainsKey(PostfixKey))
        rpnExpression = obj.OptString(PostfixKey);

    // Text that does not compile still gives a function, a constant NaN, so only missing or empty
    // text leaves it unset and lets Evaluate return true at once.
    if (rpnExpression && !rpnExpression->empty())
        expression = ExpressionParser::ParseRPNToFunction<double>(*rpnExpression, false);
}

bool Conditional::Evaluate() const {
    return !expression || NumberUtil::IsNonZero(expression(ConditionalVariables.get()));
}

JSONObject Conditional::ToJSON(JSONObject obj) const {
    if (rpnExpression)
        obj.Add(PostfixKey, *rpnExpression);
    return obj;
}

}  // namespace Zarel::Util
