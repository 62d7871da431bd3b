/*
 * Builds an expression tree from postfix text, one node for each blank-separated token. Compile
 * limits the length and turns exceptions into warnings; BuildTree pushes each node on the stack,
 * from which later tokens pop their operands, so operands have to come before the token that uses
 * them. The first null node ends the build. What is on top at the end is condensed and returned.
 */
#include "script/compiler/PostfixCompiler.h"

#include "base/Arithmetic.h"
#include "base/text/Text.h"
#include "script/EvaluatorFunctions.h"
#include "script/Limits.h"
#include "script/compiler/Operators.h"
#include "script/compiler/Syntax.h"
#include "script/tree/ContextValueExpression.h"
#include "script/tree/FunctionExpression.h"
#include "script/tree/MethodCallExpression.h"
#include "script/tree/ShortCircuitExpressions.h"
#include "script/tree/SignExpression.h"

#include <charconv>

namespace Zarel::Util::VKX {
namespace {

/// The `Name` of `@f<Name>`, or empty.
std::string_view ResultTypeIn(std::string_view token) {
    // `@f<double>$1` has its brackets at 2 and 9, so six characters from 3 on are taken: `double`.
    const std::size_t open = token.find('<');
    const std::size_t close = token.find('>');
    return open < close && close != token.npos ? token.substr(open + 1, close - open - 1) : std::string_view();
}

// For `@f$3` the marker is 2 and the count 3. A missing marker or number gives nullopt, which
// PopArguments reports.
std::optional<int> CountAfter(std::string_view token, std::size_t marker) {
    return marker == token.npos ? std::nullopt : Base::TryParse<int>(token.substr(marker + 1));
}

}  // namespace

PostfixCompiler::Token::Token(std::string_view text) : Text(text), Body(text) {
    // A lone `+` or `-` stays whole. An operator such as `+=` is split here too and leaves `=` in
    // Body, which is why BuildOperator looks up Text instead.
    if (text.size() > 1 && (text.starts_with('+') || text.starts_with('-'))) {
        Sign = text.starts_with('-') ? -1 : 1;
        Body.remove_prefix(1);
    }
    if (Body.starts_with('@') || text.starts_with('$'))
        Body = Syntax::GetBaseFunctionName(Body);
}

ExpressionPtr<> PostfixCompiler::Compile(std::string_view rpnExpression, Warnings warn, bool secure) {
    // Empty text gives null without a warning.
    if (rpnExpression.empty())
        return nullptr;
    if (rpnExpression.size() > MaxTextLength)
        return warn.Fail("Invalid expression; too long - {0} bytes", rpnExpression.size());
    try {
        return PostfixCompiler(warn, secure).BuildTree(rpnExpression);
    } catch (const std::exception& error) {
        // Folding runs operators and registered functions.
        return warn.Fail("Invalid expression; {0} - {1}", error.what(), rpnExpression);
    }
}

ExpressionPtr<> PostfixCompiler::BuildTree(std::string_view rpnExpression) {
    for (const std::string& text : Base::Split(rpnExpression, ' ', Base::EmptyPieces::Drop)) {
        // The token only views the text, which does not outlive the loop, so names that a node
        // keeps must be copied.
        ExpressionPtr<> node = BuildNode(Token(text));
        if (!node)
            return nullptr;
        // Checked for each node before it is stacked, so an oversized tree is given up while it
        // grows and not after it is complete.
        if (node->Size().Depth > MaxTreeDepth || node->Size().Nodes > MaxTreeNodes)
            return warn.Fail("Invalid expression; too complex - {0}", rpnExpression);
        stack.push_back(std::move(node));
    }

    if (stack.empty())
        return warn.Fail("Invalid expression; not enough results - {0}", rpnExpression);
    // This only warns: `1 2` still gives 2, the node on top.
    if (stack.size() > 1)
        warn("Invalid expression; too many results - {0}", rpnExpression);
    return stack.back()->Condense();
}

ExpressionPtr<> PostfixCompiler::BuildNode(const Token& token) {
    using namespace ExpressionTree;
    const std::string_view body = token.Body;
    // The order of these tests matters. Hexadecimal comes before decimal because both start with a
    // digit, and the last `f` of `0x1f` would otherwise pass for the suffix of a float.
    if (Base::StartsWithIgnoreCase(body, "0x"))
        return BuildHexadecimal(token);
    if (Base::IsAsciiDigit(body.front()) || body.starts_with('.'))
        return BuildDecimal(token);
    if (Syntax::StartsLikeName(body))
        return SignExpression::WithSign(std::make_shared<VariableExpression>(std::string(body)), token.Sign);
    // Blanks separate tokens, so a literal carries its own in escaped form: `"a%20b"` becomes `a
    // b`. The size test keeps size() - 2 from wrapping around on a lone quote.
    if (body.size() > 1 && body.starts_with('"'))
        return std::make_shared<ConstantExpression<std::string>>(Base::UrlUnescape(body.substr(1, body.size() - 2)));
    if (IsCallable(body))
        return SignExpression::WithSign(BuildFunctionCall(token), token.Sign);
    // `$m$2` has its last dollar at 2 and is a call with two arguments; `$m` has it at 0 and is
    // left to the next test.
    if (token.Text.starts_with('$') && token.Text.rfind('$') >= 2)
        return BuildMethodCall(token);
    if (body.starts_with('$'))
        return std::make_shared<ContextValueExpression>(std::string(body));
    return BuildOperator(token);
}

ExpressionPtr<> PostfixCompiler::BuildHexadecimal(const Token& token) const {
    const char* const end = token.Body.data() + token.Body.size();
    std::uint32_t bits = 0;
    const auto [stop, error] = std::from_chars(token.Body.data() + 2, end, bits, 16);
    // Text left over after the digits fails, as does a number that needs more than 32 bits.
    if (error != std::errc() || stop != end)
        return warn.Fail("Cannot parse hexadecimal number {0}", token.Body);
    // The bits are read as a signed 32-bit number, so `0xFFFFFFFF` is -1. Widening comes before
    // the sign because -0x80000000 gives 2147483648, which 32 signed bits cannot hold.
    const std::int64_t value = std::int64_t{static_cast<std::int32_t>(bits)} * token.Sign;
    return std::make_shared<ExpressionTree::ConstantExpression<double>>(static_cast<double>(value));
}

ExpressionPtr<> PostfixCompiler::BuildDecimal(const Token& token) const {
    const bool single = Base::ToLowerAscii(token.Text.back()) == 'f';
    // Text still has its sign, so the parsed value is already signed and Sign is not applied
    // again.
    const std::optional<double> value = Base::TryParse<double>(token.Text.substr(0, token.Text.size() - single));
    if (!value)
        return warn.Fail("Cannot parse number {0}", token.Text);
    // The suffix makes a float, except that in secure mode a whole number within 32 bits stays a
    // double: `2f` becomes the double 2, while `1.5f` is a float in both modes.
    if (single && !(secure && Base::TryTruncate<std::int32_t>(*value) == *value))
        return std::make_shared<ExpressionTree::ConstantExpression<float>>(static_cast<float>(*value));
    return std::make_shared<ExpressionTree::ConstantExpression<double>>(*value);
}

ExpressionPtr<> PostfixCompiler::BuildFunctionCall(const Token& token) {
    const auto function = EvaluatorFunctions::GetFunctionProperties(token.Body);
    // Only a function with variable arguments takes its count from the token; for the others the
    // registered count holds.
    auto arguments =
        PopArguments(token, function.Varargs ? CountAfter(token.Text, token.Text.find('$')) : function.ArgumentCount);
    if (!arguments)
        return nullptr;
    return ExpressionTree::FunctionExpression::CreateFunctionExpression(
        {function.Function, function.Constant, std::move(*arguments)}, ResultTypeIn(token.Text), warn);
}

ExpressionPtr<> PostfixCompiler::BuildMethodCall(const Token& token) {
    // The last dollar is the one before the count, since the method's name starts with a dollar
    // itself.
    auto arguments = PopArguments(token, CountAfter(token.Text, token.Text.rfind('$')));
    if (!arguments)
        return nullptr;
    return ExpressionTree::MethodCallExpression::Placeholder(token.Body.substr(1), ResultTypeIn(token.Text),
                                                             std::move(*arguments));
}

ExpressionPtr<> PostfixCompiler::BuildOperator(const Token& token) {
    // An unknown token counts as taking two operands. It fails here if the stack is too short, and
    // otherwise once ParseOperator has no node for it.
    const int operands = Syntax::OperandCount(token.Text);
    if (std::ssize(stack) < operands)
        return warn.Fail("Invalid token {0}", token.Body);
    if (operands == 1)
        return ParseOperator(token.Text, Pop(), nullptr, warn);
    // The topmost operand alone decides whether both branches are read as text or as numbers.
    if (operands == 3)
        return ExpressionAs<std::string>(stack.back()) ? BuildConditional<std::string>() : BuildConditional<double>();

    // The right operand was pushed last and comes off first: `6 2 -` gives a = 6 and b = 2.
    const ExpressionPtr<> b = Pop();
    const ExpressionPtr<> a = Pop();
    if (ExpressionPtr<> node = ParseOperator(token.Text, a, b, warn))
        return node;
    return warn.Fail("No implementation of {0} {1} {2}", a->GetReturnType().Name, token.Text, b->GetReturnType().Name);
}

template <class T>
ExpressionPtr<> PostfixCompiler::BuildConditional() {
    // BuildOperator has made sure of three operands. All are popped before the test for null, so
    // each one of the wrong type gets its own warning.
    const ExpressionPtr<T> b = Pop<T>();
    const ExpressionPtr<T> a = Pop<T>();
    const ExpressionPtr<double> condition = Pop<double>();
    if (!condition || !a || !b)
        return nullptr;
    return std::make_shared<ExpressionTree::ShortCircuitConditionalExpression<T>>(condition, a, b);
}

// With too few operands a known function is not callable, and BuildNode goes on to its later
// tests.
bool PostfixCompiler::IsCallable(std::string_view functionName) const {
    return EvaluatorFunctions::HasFunction(functionName) &&
           std::ssize(stack) >= EvaluatorFunctions::GetFunctionProperties(functionName).ArgumentCount;
}

std::optional<std::vector<ExpressionPtr<>>> PostfixCompiler::PopArguments(const Token& token,
                                                                          std::optional<int> count) {
    // A negative count has to stop here, as the iterators below would pass the end of the stack.
    if (!count || *count < 0) {
        warn("Cannot parse argument count {0}", token.Text);
        return std::nullopt;
    }
    if (std::ssize(stack) < *count) {
        warn("Insufficient argument stack count for {0}; Need {1}", token.Text, *count);
        return std::nullopt;
    }
    // Arguments keep the order in which they were pushed: from a stack of x, y, z a count of 2
    // takes {y, z} and leaves x. A count of 0 gives an empty list, which is a success.
    std::vector<ExpressionPtr<>> arguments(stack.end() - *count, stack.end());
    stack.erase(stack.end() - *count, stack.end());
    return arguments;
}

// The stack must not be empty; callers compare its size with their operand count first.
ExpressionPtr<> PostfixCompiler::Pop() {
    ExpressionPtr<> top = std::move(stack.back());
    stack.pop_back();
    return top;
}

template <class T>
ExpressionPtr<T> PostfixCompiler::Pop() {
    // The operand is gone from the stack even if its type turns out wrong.
    const ExpressionPtr<> top = Pop();
    if (ExpressionPtr<T> typed = ExpressionAs<T>(top))
        return typed;
    return warn.Fail("Looking for operand of type {0} but found {1}", Base::TypeOf<T>().Name,
                     top->GetReturnType().Name);
}

}  // namespace Zarel::Util::VKX
