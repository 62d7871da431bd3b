/*
 * Holds the operator table and the rules for telling tokens apart. Precedence, grouping and
 * operand count all come from RuleFor, which also covers what the table cannot list, namely calls,
 * casts and unknown text. MatchOperator cuts a token from the front of a text, and
 * ShouldEvaluateFirst compares two of them.
 */
#include "script/compiler/Syntax.h"

#include "base/text/Unicode.h"
#include "base/text/Utf.h"

#include <algorithm>
#include <limits>

namespace Zarel::Util::VKX::Syntax {
namespace {

enum Associativity { Left, Right };

// A row that gives only a text and a precedence is a binary operator that groups to the left.
struct OperatorRule {
    std::string_view Text;
    int Precedence;
    Associativity Groups = Left;
    int Operands = 2;
};

// clang-format off
constexpr OperatorRule OperatorRules[] = {
    {",", 1},
    {"=", 2, Right}, {"+=", 2, Right}, {"-=", 2, Right}, {"*=", 2, Right}, {"/=", 2, Right},
    {"&=", 2, Right}, {"|=", 2, Right}, {"^=", 2, Right},
    {"?", 3, Right, 3}, {":", 3, Right},
    {"??", 4, Right},
    {"||", 5}, {"&&", 6}, {"|", 7}, {"^", 8}, {"&", 9},
    {"==", 10}, {"!=", 10}, {"~=", 10},
    {"<", 11}, {">", 11}, {"<=", 11}, {">=", 11},
    {"<<", 12}, {">>", 12},
    {"+", 13}, {"-", 13},
    {"*", 14}, {"/", 14}, {"%", 14},
    {"**", 15, Right},
    {"!", 16, Right, 1}, {"~", 16, Right, 1}, {"#", 16, Left, 1}, {"{", 16, Left, 1},
    {"++", 17, Right, 1}, {"--", 17, Right, 1}, {"+++", 17, Left, 1}, {"---", 17, Left, 1}, {"->", 17}, {"=>", 17},
};
// clang-format on

bool StartsLikeCall(std::string_view text) {
    return text.starts_with('@') || text.starts_with('$');
}

OperatorRule RuleFor(std::string_view op) {
    // A call binds tighter than every operator in the table. A lone `@` or `$` is no call and ends
    // up with precedence 0.
    if (op.size() > 1 && StartsLikeCall(op))
        return {op, std::numeric_limits<int>::max()};
    if (op.size() > 1 && op.starts_with('{'))
        return {op, 16, Right, 1};
    const auto* rule = std::ranges::find(OperatorRules, op, &OperatorRule::Text);
    // Unknown text gets precedence 0 but keeps the default of two operands.
    return rule != std::end(OperatorRules) ? *rule : OperatorRule{op, 0};
}

/// The length of the cast at the start of the text; 1 if its brace is never closed.
std::size_t CastLength(std::string_view text) {
    // Ends after the last character of the name. In `{int}x` that is 4, and the closing brace
    // makes the length 5; in `{int x` no brace follows, so the result is 1.
    std::size_t nameEnd = 1;
    for (std::size_t next = 1; next < text.size(); nameEnd = next)
        if (const char32_t c = Base::NextCodePoint(text, next); !Base::IsLetterOrDigit(c) && c != '_' && c != '.')
            break;
    const std::size_t end = std::min(text.find_first_not_of('}', nameEnd), text.size());
    return end > nameEnd ? end : 1;
}

}  // namespace

int Precedence(std::string_view op) {
    return RuleFor(op).Precedence;
}

bool RightAssociative(std::string_view op) {
    return RuleFor(op).Groups == Right;
}

int OperandCount(std::string_view op) {
    return RuleFor(op).Operands;
}

// In `a - b - c` the first minus goes out before the second is stacked; in `a ** b ** c` the first
// waits, as equal precedence groups to the right there.
bool ShouldEvaluateFirst(std::string_view current, std::string_view top) {
    return Precedence(top) > Precedence(current) ||
           (Precedence(top) == Precedence(current) && !RightAssociative(current));
}

std::string_view MatchOperator(std::string_view text) {
    // The search starts at 1 to pass over the call's own dollar: `$m(1)` gives `$m`.
    if (StartsLikeCall(text))
        return text.substr(0, text.find_first_of(CallNameEnders, 1));
    if (text.starts_with('{'))
        return text.substr(0, CastLength(text));
    // The two operators of three characters cannot be typed.
    return text.substr(0, Precedence(text.substr(0, 2)) != 0 ? 2 : 1);
}

bool IsCast(std::string_view op) {
    return op.starts_with('{') && op.ends_with('}');
}

std::string_view GetBaseFunctionName(std::string_view token) {
    // `@f<double>$2` is cut at the bracket and `$m$2` at its second dollar. A dollar at 0 belongs
    // to the name, so `$m` stays whole.
    for (const std::size_t end : {token.find('<'), token.rfind('$')})
        if (end != 0 && end != token.npos)
            return token.substr(0, end);
    return token;
}

bool StartsLikeName(std::string_view text) {
    std::size_t position = 0;
    return text.starts_with('_') || (!text.empty() && Base::IsLetter(Base::NextCodePoint(text, position)));
}

std::size_t FindClosingQuote(std::string_view text, std::size_t start) {
    std::size_t quote = text.find('"', start + 1);
    // The search began after `start`, so there is always a character before the quote to look at.
    while (quote != text.npos && text[quote - 1] == '\\')
        quote = text.find('"', quote + 1);
    return quote;
}

}  // namespace Zarel::Util::VKX::Syntax
