#include "base/Arithmetic.h"
#include "script/compiler/Operators.h"
#include "script/tree/AssignmentExpression.h"
#include "script/tree/LinearExpression.h"
#include "script/tree/OperatorExpression.h"
#include "script/tree/ShortCircuitExpressions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Zarel::Util::VKX {
namespace {

using Number = ExpressionPtr<double>;

/// How the bit operators and `#` see a number. Formulas in the field may rely on infinity being the lowest integer.
std::int32_t ToBits(double value) {
    if (value == std::numeric_limits<double>::infinity())
        return std::numeric_limits<std::int32_t>::min();
    return Base::TruncateSaturating<std::int32_t>(value);
}

/// Each operator is a class of its own, so that its function is inlined.
template <class Function>
Number Unary(const Number& a, Function function) {
    return std::make_shared<ExpressionTree::UnaryExpression<double, double, Function>>(function, a, true);
}

/// A variable times a constant, with nothing added; a bare variable has the factor 1.
struct Product {
    std::shared_ptr<const ExpressionTree::VariableExpression> Variable;
    double Factor = 1;
};

std::optional<Product> AsProduct(const Number& node) {
    using namespace ExpressionTree;
    if (auto variable = std::dynamic_pointer_cast<const VariableExpression>(node))
        return Product{std::move(variable)};
    const auto* linear = dynamic_cast<const LinearExpression*>(node.get());
    if (linear && linear->Offset() == 0 && std::signbit(linear->Offset()))
        return Product{linear->Variable(), linear->Factor()};
    return std::nullopt;
}

std::optional<double> AsConstant(const Number& node) {
    const auto* constant = dynamic_cast<const ExpressionTree::ConstantExpression<double>*>(node.get());
    return constant ? std::optional(constant->Value) : std::nullopt;
}

/// `x * c + d` in one node, for the forms where that gives the very same value; null for any other.
Number CreateLinear(std::string_view op, const Number& left, const Number& right) {
    if (op != "*" && op != "+" && op != "-")
        return nullptr;
    std::optional<Product> product = AsProduct(left);
    std::optional<double> constant = AsConstant(right);
    const bool productFirst = product && constant;
    if (!productFirst) {
        product = AsProduct(right);
        constant = AsConstant(left);
        if (!product || !constant)
            return nullptr;
    }

    const auto linear = [&](double factor, double offset) {
        return std::make_shared<ExpressionTree::LinearExpression>(product->Variable, factor, offset,
                                                                  ExpressionTree::SizeAbove(left, right));
    };
    using ExpressionTree::LinearExpression;
    if (op == "*" && product->Factor == 1)
        return linear(*constant, LinearExpression::NoOffset);
    if (op == "+")
        return linear(product->Factor, *constant);
    if (op == "-")
        return productFirst ? linear(product->Factor, -*constant) : linear(-product->Factor, *constant);
    return nullptr;
}

/// Null for any operator that does not simply combine two values.
Number CreateArithmetic(std::string_view op, const Number& left, const Number& right) {
    if (Number linear = CreateLinear(op, left, right))
        return linear;
    const auto binary = [&]<class Function>(Function function) -> Number {
        using Node = ExpressionTree::BinaryExpression<double, double, double, Function>;
        return std::make_shared<Node>(function, left, right, true);
    };
    // clang-format off
    if (op == "+")  return binary(std::plus());
    if (op == "-")  return binary(std::minus());
    if (op == "*")  return binary(std::multiplies());
    if (op == "/")  return binary(std::divides());
    if (op == "%")  return binary([](double a, double b) { return std::fmod(a, b); });
    if (op == "**") return binary([](double a, double b) { return std::pow(a, b); });
    if (op == "&")  return binary([](double a, double b) { return ToBits(a) & ToBits(b); });
    if (op == "|")  return binary([](double a, double b) { return ToBits(a) | ToBits(b); });
    if (op == "^")  return binary([](double a, double b) { return ToBits(a) ^ ToBits(b); });
    if (op == "<<") return binary([](double a, double b) { return ToBits(a) << (ToBits(b) & 31); });
    if (op == ">>") return binary([](double a, double b) { return ToBits(a) >> (ToBits(b) & 31); });
    if (op == ">")  return binary(std::greater());
    if (op == ">=") return binary(std::greater_equal());
    if (op == "<")  return binary(std::less());
    if (op == "<=") return binary(std::less_equal());
    if (op == "==") return binary(std::equal_to());
    if (op == "!=") return binary(std::not_equal_to());
    if (op == "~=") return binary([](double a, double b) { return std::abs(a - b) < 1e-15; });
    if (op == ",")  return binary([](double, double b) { return b; });
    // clang-format on
    return nullptr;
}

bool IsCompoundAssignment(std::string_view op) {
    constexpr std::string_view Operators[] = {"+=", "-=", "*=", "/=", "&=", "|=", "^="};
    return std::ranges::count(Operators, op) != 0;
}

Number CreateNullCoalescing(const Number& a, const Number& b, Warnings warn) {
    if (auto variable = std::dynamic_pointer_cast<const ExpressionTree::VariableExpression>(a))
        return std::make_shared<ExpressionTree::NullCoalescingExpression>(std::move(variable), b);
    return warn.Fail("Value in null coalescing operator is not a variable");
}

Number CreateIntegerConstant(const Number& a, Warnings warn) {
    if (!a->IsConstant())
        return warn.Fail("Secure value operator must be applied to a constant expression");
    const double value = a->GetValue();
    if (ToBits(value) != value)
        warn("Securing a non-integer value, losing precision");
    return std::make_shared<ExpressionTree::ConstantExpression<double>>(ToBits(value));
}

Number CreateIncrement(std::string_view op, const Number& a, Warnings warn) {
    const IEvaluatorAssignee* target = IEvaluatorAssignee::Of(a);
    if (!target || !target->IsAssignableFrom(*a))
        return warn.Fail("{0} is not assignable.", a->ClassName());
    return std::make_shared<ExpressionTree::IncrementExpression>(a, op.starts_with('+') ? 1 : -1, op.size() == 3);
}

Number ParseUnaryOperator(std::string_view op, const Number& a, Warnings warn) {
    if (op == "!")
        return Unary(a, [](double value) { return value == 0; });
    if (op == "~")
        return Unary(a, [](double value) { return ~ToBits(value); });
    if (op == "#")
        return CreateIntegerConstant(a, warn);
    if (op == "++" || op == "--" || op == "+++" || op == "---")
        return CreateIncrement(op, a, warn);
    return warn.Fail("Invalid operator {0}", op);
}

}  // namespace

ExpressionPtr<> ParseDoubleDoubleOperator(std::string_view op, const Number& a, const Number& b, Warnings warn) {
    if (!b)
        return ParseUnaryOperator(op, a, warn);
    if (Number node = CreateArithmetic(op, a, b))
        return node;
    if (op == "&&")
        return std::make_shared<ExpressionTree::ShortCircuitAndExpression>(a, b);
    if (op == "||")
        return std::make_shared<ExpressionTree::ShortCircuitOrExpression>(a, b);
    if (op == "??")
        return CreateNullCoalescing(a, b, warn);
    if (op == "=")
        return CreateAssignmentExpression(a, b, warn);
    if (IsCompoundAssignment(op))
        return CreateAssignmentExpression(a, CreateArithmetic(op.substr(0, 1), a, b), warn);
    return warn.Fail("Invalid operator {0}", op);
}

}  // namespace Zarel::Util::VKX
