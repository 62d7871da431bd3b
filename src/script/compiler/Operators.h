#pragma once

#include "script/IEvaluatorExpression.h"
#include "script/Warnings.h"

#include <string>
#include <string_view>

// Which node an operator makes of its operands. `b` is null for an operator that takes one; a null result means that
// the operator does not apply to them.
namespace Zarel::Util::VKX {

ExpressionPtr<> ParseOperator(std::string_view op, const ExpressionPtr<>& a, const ExpressionPtr<>& b, Warnings warn);

/// Member access, method calls, assignment and casts.
ExpressionPtr<> ParseTypeAgnosticOperator(std::string_view op, const ExpressionPtr<>& a, const ExpressionPtr<>& b,
                                          Warnings warn);
ExpressionPtr<> ParseDoubleDoubleOperator(std::string_view op, const ExpressionPtr<double>& a,
                                          const ExpressionPtr<double>& b, Warnings warn);
ExpressionPtr<> ParseStringStringOperator(std::string_view op, const ExpressionPtr<std::string>& a,
                                          const ExpressionPtr<std::string>& b);

ExpressionPtr<> CreateAssignmentExpression(const ExpressionPtr<>& target, const ExpressionPtr<>& value, Warnings warn);

}  // namespace Zarel::Util::VKX
