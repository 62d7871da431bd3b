#pragma once

#include "script/EvaluatorFunc.h"

#include <string>
#include <string_view>

/// The formula compiler; docs/formulas.md describes the language. Main thread only.
///
/// Compiling never raises. Without a T, text that does not compile gives null. With one (double, float, int or
/// std::string), such text and a formula of another value type give a constant: NaN for double, else zero or empty.
/// The secure forms differ only in that a whole number is a double even when it is written with an `f`.
///
///     const auto price = ExpressionParser::ParseInfixToFunction<double>("10 * Level + 5", true);
///     const double amount = price(&context);
namespace Zarel::Util::ExpressionParser {

/// The form in which formulas are stored. It never fails: nonsense passes through and is refused when compiled.
std::string ParseInfixToRPN(std::string_view infix, bool logErrors);

template <class T = void>
ExpressionPtr<T> ParseRPNToExpression(std::string_view rpnExpression, bool logErrors, bool secure = false);

template <class T = void>
ExpressionPtr<T> ParseRPNToSecureExpression(std::string_view rpnExpression, bool logErrors) {
    return ParseRPNToExpression<T>(rpnExpression, logErrors, true);
}

template <class T = void>
ExpressionPtr<T> ParseInfixToExpression(std::string_view infixExpression, bool logErrors) {
    return ParseRPNToExpression<T>(ParseInfixToRPN(infixExpression, logErrors), logErrors);
}

template <class T = void>
ExpressionPtr<T> ParseInfixToSecureExpression(std::string_view infixExpression, bool logErrors) {
    return ParseRPNToSecureExpression<T>(ParseInfixToRPN(infixExpression, logErrors), logErrors);
}

template <class T = void>
EvaluatorFunc<T> ParseRPNToFunction(std::string_view rpnExpression, bool logErrors) {
    return EvaluatorFunc<T>(ParseRPNToExpression<T>(rpnExpression, logErrors));
}

template <class T = void>
EvaluatorFunc<T> ParseRPNToSecureFunction(std::string_view rpnExpression, bool logErrors) {
    return EvaluatorFunc<T>(ParseRPNToSecureExpression<T>(rpnExpression, logErrors));
}

template <class T = void>
EvaluatorFunc<T> ParseInfixToFunction(std::string_view infixExpression, bool logErrors) {
    return EvaluatorFunc<T>(ParseInfixToExpression<T>(infixExpression, logErrors));
}

template <class T = void>
EvaluatorFunc<T> ParseInfixToSecureFunction(std::string_view infixExpression, bool logErrors) {
    return EvaluatorFunc<T>(ParseInfixToSecureExpression<T>(infixExpression, logErrors));
}

}  // namespace Zarel::Util::ExpressionParser
