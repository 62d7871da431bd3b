/*
 * Makes the nodes for operators between two texts. A plus joins them into a new text, and the
 * comparisons in the table give a number. Any other operator gives null.
 */
#include "base/text/Unicode.h"
#include "script/Limits.h"
#include "script/compiler/Operators.h"
#include "script/tree/OperatorExpression.h"

namespace Zarel::Util::VKX {
namespace {

using TextComparison = bool (*)(const std::string&, const std::string&);

// `==` and `!=` compare the exact text, `~=` ignores case and accents, and the four ordering
// operators go by collation, so their order need not be that of the bytes.
constexpr std::pair<std::string_view, TextComparison> TextComparisons[] = {
    {"==", [](const auto& a, const auto& b) { return a == b; }},
    {"!=", [](const auto& a, const auto& b) { return a != b; }},
    {"~=", [](const auto& a, const auto& b) { return Base::EqualsIgnoreCaseAndAccents(a, b); }},
    {">", [](const auto& a, const auto& b) { return Base::Collate(a, b) > 0; }},
    {">=", [](const auto& a, const auto& b) { return Base::Collate(a, b) >= 0; }},
    {"<", [](const auto& a, const auto& b) { return Base::Collate(a, b) < 0; }},
    {"<=", [](const auto& a, const auto& b) { return Base::Collate(a, b) <= 0; }},
};

std::string Concatenate(const std::string& a, const std::string& b) {
    // Tested before joining, so the oversized text is never allocated. If this happens while a
    // formula is being folded, PostfixCompiler::Compile turns the exception into a warning.
    if (a.size() + b.size() > MaxTextLength)
        throw Base::RangeError("A formula's text has grown too long");
    return a + b;
}

}  // namespace

ExpressionPtr<> ParseStringStringOperator(std::string_view op, const ExpressionPtr<std::string>& a,
                                          const ExpressionPtr<std::string>& b) {
    using ExpressionTree::BinaryExpression, std::string;
    if (op == "+")
        return std::make_shared<BinaryExpression<string, string, string>>(&Concatenate, a, b, true);
    for (const auto& [name, compare] : TextComparisons)
        if (op == name)
            return std::make_shared<BinaryExpression<string, string, double, TextComparison>>(compare, a, b, true);
    return nullptr;
}

}  // namespace Zarel::Util::VKX
