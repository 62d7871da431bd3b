/*
 * Compiles formulas in two stages, from infix to postfix text and from that to a tree of nodes. A
 * typed request also checks what the tree yields and falls back to a constant, so its caller never
 * gets null.
 */
#include "script/ExpressionParser.h"

#include "script/compiler/InfixConverter.h"
#include "script/compiler/PostfixCompiler.h"
#include "script/tree/ConstantExpression.h"

namespace Zarel::Util::ExpressionParser {

std::string ParseInfixToRPN(std::string_view infix, bool logErrors) {
    return VKX::InfixConverter::Convert(infix, VKX::Warnings(logErrors));
}

template <class T>
ExpressionPtr<T> ParseRPNToExpression(std::string_view rpnExpression, bool logErrors, bool secure) {
    const VKX::Warnings warn(logErrors);
    ExpressionPtr<> tree = VKX::PostfixCompiler::Compile(rpnExpression, warn, secure);
    if constexpr (std::is_void_v<T>) {
        return tree;
    } else {
        // This is a cast, not a conversion: a tree that yields int is refused when double is asked
        // for.
        if (ExpressionPtr<T> typed = ExpressionAs<T>(tree))
            return typed;
        // Without a tree there is no type to report, so this warning is for mismatches only.
        if (tree)
            warn("Invalid expression return type {0} when looking for {1}", tree->GetReturnType().Name,
                 Base::TypeOf<T>().Name);
        return std::make_shared<VKX::ExpressionTree::DefaultExpression<T>>();
    }
}

// The header only declares the template, so a type missing from this list fails to link.
template ExpressionPtr<> ParseRPNToExpression<void>(std::string_view, bool, bool);
template ExpressionPtr<double> ParseRPNToExpression<double>(std::string_view, bool, bool);
template ExpressionPtr<float> ParseRPNToExpression<float>(std::string_view, bool, bool);
template ExpressionPtr<int> ParseRPNToExpression<int>(std::string_view, bool, bool);
template ExpressionPtr<std::string> ParseRPNToExpression<std::string>(std::string_view, bool, bool);

}  // namespace Zarel::Util::ExpressionParser
