#include "script/compiler/InfixConverter.h"

#include "base/text/Text.h"
#include "script/EvaluatorFunctions.h"
#include "script/compiler/Syntax.h"

#include <algorithm>

namespace Zarel::Util::VKX {
namespace {

/// Postfix text has no negation, so a minus before a group or a call is stacked as `~` would be, and goes out as this.
constexpr std::string_view Negation = "-1 *";

}  // namespace

std::string InfixConverter::Convert(std::string_view infix, Warnings warn) {
    InfixConverter converter(infix, warn);
    while (!converter.rest.empty())
        converter.ReadNext();
    return converter.Finish();
}

void InfixConverter::ReadNext() {
    const char c = rest.front();
    switch (c) {
    case ' ':
        if (last != InfixParseTokenType::PartialArgument)
            output += ' ';
        return rest.remove_prefix(1);
    case '"': return ReadString();
    case ',': return ReadComma();
    case '(': return OpenParenthesis();
    case ')': return CloseParenthesis();
    case '+':
    case '-': return ReadPlusOrMinus();
    }

    const bool methodName = c == '$' && last == InfixParseTokenType::Operator && operators.back() == "=>";
    if (methodName || std::string_view("!#@{~").find(c) != std::string_view::npos) {
        ParameterStart();
        ReadOperator();
    } else if (std::string_view("%&*/:<=>?^|").find(c) != std::string_view::npos) {
        ReadOperator();
    } else {
        ReadOperandCharacter();
    }
}

void InfixConverter::ReadOperandCharacter() {
    ParameterStart();
    const char c = rest.front();
    rest.remove_prefix(1);
    output += c;
    last = c == '+' || c == '-' ? InfixParseTokenType::PartialArgument : InfixParseTokenType::Argument;
}

void InfixConverter::ReadString() {
    ParameterStart();
    const std::size_t end = std::min(Syntax::FindClosingQuote(rest, 0), rest.size());
    output += '"' + Base::UrlEscape(Base::Replace(rest.substr(1, end - 1), "\\\"", "\"")) + '"';
    rest.remove_prefix(std::min(end + 1, rest.size()));
    last = InfixParseTokenType::Argument;
}

void InfixConverter::ReadPlusOrMinus() {
    if (rest.starts_with("++") || rest.starts_with("--")) {
        ParameterStart();
        return ReadOperator();
    }
    if (last == InfixParseTokenType::Argument || last == InfixParseTokenType::PartialArgument)
        return ReadOperator();

    const std::string_view operand = Base::TrimStart(rest.substr(1), " ");
    if (!operand.starts_with('(') && !operand.starts_with('@'))
        return ReadOperandCharacter();

    ParameterStart();
    output += ' ';
    if (rest.starts_with('-'))
        operators.push_back(Negation);
    rest = operand;
    last = InfixParseTokenType::None;
}

void InfixConverter::ReadComma() {
    if (last != InfixParseTokenType::Argument || parentheses.back().Kind == InFunctionType::None) {
        ParameterStart();
        return ReadOperator();
    }
    ++parentheses.back().Arguments;
    rest.remove_prefix(1);
    last = InfixParseTokenType::ParameterSeparator;
}

void InfixConverter::ReadOperator() {
    std::string_view op = Syntax::MatchOperator(rest);
    rest.remove_prefix(op.size());
    while (!operators.empty() && Syntax::ShouldEvaluateFirst(op, operators.back() == Negation ? "~" : operators.back()))
        OutputTopOperator();
    if (op == ":")
        EndInnerConditionals();

    if (last == InfixParseTokenType::Argument && (op == "++" || op == "--"))
        op = op == "++" ? "+++" : "---";
    else if (op.starts_with('@'))
        last = InfixParseTokenType::Function;
    else if (op.starts_with('$'))
        last = InfixParseTokenType::Method;
    else
        last = InfixParseTokenType::Operator;

    output += ' ';
    operators.push_back(op);
}

void InfixConverter::OpenParenthesis() {
    ParameterStart();
    parentheses.push_back({last == InfixParseTokenType::Function ? InFunctionType::StaticFunction
                           : last == InfixParseTokenType::Method ? InFunctionType::Method
                                                                 : InFunctionType::None});
    operators.push_back("(");
    rest.remove_prefix(1);
    last = InfixParseTokenType::None;
}

void InfixConverter::CloseParenthesis() {
    EndInfixParentheses();
    Parenthesis closed = parentheses.back();
    if (parentheses.size() > 1)
        parentheses.pop_back();
    if (last == InfixParseTokenType::Argument)
        ++closed.Arguments;

    if (!operators.empty())
        operators.pop_back();
    if (!operators.empty() && closed.Kind != InFunctionType::None)
        OutputCall(closed);
    rest.remove_prefix(1);
    last = InfixParseTokenType::Argument;
}

std::string InfixConverter::Finish() {
    while (!operators.empty())
        OutputTopOperator();
    std::ranges::replace(output, ':', ' ');
    return Base::Join(Base::Split(output, ' ', Base::EmptyPieces::Drop), " ");
}

void InfixConverter::ParameterStart() {
    if (last == InfixParseTokenType::ParameterSeparator) {
        EndInfixParentheses();
        output += ' ';
    }
}

void InfixConverter::EndInfixParentheses() {
    while (!operators.empty() && operators.back() != "(")
        OutputTopOperator();
}

/// A colon belongs to the nearest `?` that has none yet, and so ends the complete conditionals above that one.
void InfixConverter::EndInnerConditionals() {
    while (operators.size() > 1 && operators.back() == ":" && operators[operators.size() - 2] == "?") {
        OutputTopOperator();
        OutputTopOperator();
    }
}

void InfixConverter::OutputCall(Parenthesis call) {
    const std::string_view name = Syntax::GetBaseFunctionName(operators.back());
    OutputTopOperator();
    const bool isMethod = call.Kind == InFunctionType::Method;
    if (!isMethod && !EvaluatorFunctions::HasFunction(name))
        warn("Function can't be found: {0}", name);
    else if (isMethod || EvaluatorFunctions::GetFunctionProperties(name).Varargs)
        output += '$' + std::to_string(call.Arguments);
}

void InfixConverter::OutputTopOperator() {
    output += ' ';
    output += operators.back();
    operators.pop_back();
}

}  // namespace Zarel::Util::VKX
