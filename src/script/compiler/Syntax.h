#pragma once

#include <string_view>

/// What the two stages of the compiler, and the statement parser, know of the shape of tokens.
namespace Zarel::Util::VKX::Syntax {

/// A function's or a method's name takes in every other character, those of operators too.
inline constexpr std::string_view CallNameEnders = "$ ()";

/// Higher binds tighter; 0 for what is no operator.
int Precedence(std::string_view op);
bool RightAssociative(std::string_view op);
int OperandCount(std::string_view op);

/// Whether `top`, waiting on the stack, goes out before `current` is stacked.
bool ShouldEvaluateFirst(std::string_view current, std::string_view top);

/// The longest operator, cast or call name at the start of the text; at least its first character.
std::string_view MatchOperator(std::string_view text);

/// `{TypeName}`
bool IsCast(std::string_view op);

/// A call's token without its result type and its count of arguments.
std::string_view GetBaseFunctionName(std::string_view token);

/// With a letter or an underscore.
bool StartsLikeName(std::string_view text);

/// The first double quote after the one at `start` that no backslash precedes, or `npos`.
std::size_t FindClosingQuote(std::string_view text, std::size_t start);

}  // namespace Zarel::Util::VKX::Syntax
