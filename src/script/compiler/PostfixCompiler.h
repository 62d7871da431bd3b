#pragma once

#include "script/IEvaluatorExpression.h"
#include "script/Warnings.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Zarel::Util::VKX {

/// The compiler's second stage: builds a tree from postfix text with a stack of operands.
class PostfixCompiler {
public:
    /// The condensed tree, or null. It never raises.
    static ExpressionPtr<> Compile(std::string_view rpnExpression, Warnings warn, bool secure);

private:
    struct Token {
        explicit Token(std::string_view text);

        std::string_view Text;
        std::string_view Body;  ///< Without the sign and, for a call, without what follows its name.
        int Sign = 1;
    };

    PostfixCompiler(Warnings warn, bool secure) : warn(warn), secure(secure) {}

    ExpressionPtr<> BuildTree(std::string_view rpnExpression);

    /// These take their operands off the stack, and give null on failure.
    ExpressionPtr<> BuildNode(const Token& token);
    ExpressionPtr<> BuildHexadecimal(const Token& token) const;
    ExpressionPtr<> BuildDecimal(const Token& token) const;
    ExpressionPtr<> BuildFunctionCall(const Token& token);
    ExpressionPtr<> BuildMethodCall(const Token& token);
    ExpressionPtr<> BuildOperator(const Token& token);
    template <class T>
    ExpressionPtr<> BuildConditional();

    bool IsCallable(std::string_view functionName) const;
    std::optional<std::vector<ExpressionPtr<>>> PopArguments(const Token& token, std::optional<int> count);
    ExpressionPtr<> Pop();
    template <class T>
    ExpressionPtr<T> Pop();

    Warnings warn;
    bool secure;
    std::vector<ExpressionPtr<>> stack;
};

}  // namespace Zarel::Util::VKX
