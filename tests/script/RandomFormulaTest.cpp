/*
 * Generates random formulas, computes the meaning of each with closures, and checks the script
 * engine against that. TermMaker builds a Term from the leaves up, so a text and the function that
 * gives its value grow together and parentheses appear just where the binding levels ask for them.
 * ExpectMeaning then runs the closure and a compiled formula on separate variable stores and
 * compares results and stores. The test does this twice per formula, once from the infix text and
 * once from the postfix text that a Conditional has stored and read back. Both sides evaluate
 * operands from left to right, because operands may assign variables.
 */
#include "FormulaFixture.h"
#include "base/Random.h"
#include "script/Conditional.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace Zarel::Util {
namespace {

// An evaluator that shares nothing with the compiler: each formula is made as a text together with its meaning.

using State = std::map<std::string, double>;

struct Term {
    // With Text "1 + 2" and Binding 13, AtLeast(13) gives the text as it is and AtLeast(14) gives
    // "(1 + 2)". Value may change the state it is given, so each call counts.
    std::string Text;
    int Binding;  ///< How tightly its outermost operator holds.
    std::function<double(State&)> Value;

    /// As an operand that must bind at least that tightly.
    std::string AtLeast(int binding) const { return Binding >= binding ? Text : "(" + Text + ")"; }
};

// NaN counts as false here, and Prefix's "!" compares with 0, so both NaN and !NaN are false.
bool IsTrue(double value) {
    return value != 0 && !std::isnan(value);
}

// The operand of a bitwise operator as a 32-bit integer: 2.7 gives 2, 3e9 gives 2147483647, NaN
// gives 0 and either infinity gives INT32_MIN. The clamp comes before the cast because converting
// a double outside the range of int is undefined.
int Bits(double value) {
    return std::isnan(value) ? 0 : std::isinf(value) ? INT32_MIN : int(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

struct Operator {
    std::string Text;
    int Binding;
    double (*Apply)(double, double);
};

// The lambda captures nothing, so it converts to the plain function pointer in Apply. Comparisons
// come out as 1 or 0 through the double return type.
#define OPERATOR(text, binding, value)                                                                                 \
    Operator {                                                                                                         \
        text, binding, [](double a, double b) -> double { return value; }                                              \
    }
// The order matters: the compound assignments are drawn from the front of this table. Shift counts
// are taken modulo 32 as unsigned numbers, so a count of -1 shifts by 31.
const Operator Operators[] = {
    OPERATOR("+", 13, a + b),
    OPERATOR("-", 13, a - b),
    OPERATOR("*", 14, (a * b)),
    OPERATOR("/", 14, a / b),
    OPERATOR("&", 9, Bits(a) & Bits(b)),
    OPERATOR("|", 7, Bits(a) | Bits(b)),
    OPERATOR("^", 8, Bits(a) ^ Bits(b)),
    OPERATOR("%", 14, std::fmod(a, b)),
    OPERATOR("**", 15, std::pow(a, b)),
    OPERATOR("<<", 12, int(unsigned(Bits(a)) << unsigned(Bits(b)) % 32)),
    OPERATOR(">>", 12, Bits(a) >> unsigned(Bits(b)) % 32),
    OPERATOR("<", 11, a < b),
    OPERATOR("<=", 11, a <= b),
    OPERATOR(">", 11, a > b),
    OPERATOR(">=", 11, a >= b),
    OPERATOR("==", 10, a == b),
    OPERATOR("!=", 10, a != b),
    OPERATOR("~=", 10, std::abs(a - b) < 1e-15),
    OPERATOR(",", 1, (static_cast<void>(a), b)),
};
#undef OPERATOR
// The first seven entries, "+" to "^", may stand before "=". An operator put among them must have
// an assigning form in the formula language.
constexpr int OperatorsThatAssign = 7;

class TermMaker {
public:
    // Depth 0 gives a leaf, and the other cases pass on a smaller depth, so the recursion ends.
    // Draws of 11 and above fall to the default, which makes binary operators the commonest
    // choice.
    Term Make(int depth) {
        switch (depth == 0 ? random.Next(3) : random.Next(3, 15)) {
        case 0: return Number();
        case 1: return Variable();
        case 2: return Increment();
        case 3: return Prefix(Make(depth - 1));
        case 4: return Logical(depth - 1);
        case 5:
        case 6: return Choice(depth - 1);
        case 7: return Assignment(Make(depth - 1));
        case 8: return Call(depth - 1);
        case 9: return Default(Make(depth - 1));
        case 10: return Chain(depth - 1);
        default: return Binary(depth - 1);
        }
    }

private:
    // Higher than any level AtLeast is asked for, which is 16 at most, so an atom is never put in
    // parentheses.
    static constexpr int Atom = 20;

    std::string Name() { return std::string(1, char('a' + random.Next(4))); }
    Term Smaller(int depth) { return Make(random.Next(depth + 1)); }
    // Reads a missing name as 0 without creating it, since ExpectMeaning also compares how many
    // variables exist.
    static double Read(const State& state, const std::string& name) {
        return state.contains(name) ? state.at(name) : 0;
    }

    // Halves print exactly with the six decimals of std::to_string. A negative number is still an
    // atom, so "-3.000000 ** 2.000000" means 9.
    Term Number() {
        const double value = random.Next(-6, 12) / 2.0;
        return {std::to_string(value), Atom, [=](State&) { return value; }};
    }

    // The minus belongs to the operand, as in a literal: with a = 2, "-a ** 2.000000" is 4.
    Term Variable() {
        const std::string name = Name();
        const bool negated = random.Next(4) == 0;
        return {(negated ? "-" : "") + name, Atom, [=](State& s) { return Read(s, name) * (negated ? -1 : 1); }};
    }

    Term Increment() {
        const std::string name = Name();
        const int step = random.Next(2) ? 1 : -1;
        const bool postfix = random.Next(2);
        const std::string op = step > 0 ? "++" : "--";
        return {postfix ? name + op : op + name, 17, [=](State& s) {
                    // Unlike Read, this creates a missing variable as 0, so "c++" on an unset c
                    // yields 0 and leaves 1.
                    const double before = s[name];
                    s[name] += step;
                    return postfix ? before : s[name];
                }};
    }

    Term Prefix(const Term& a) {
        switch (random.Next(3)) {
        case 0: return {"!" + a.AtLeast(16), 16, [=](State& s) { return a.Value(s) == 0; }};
        case 1: return {"~" + a.AtLeast(16), 16, [=](State& s) { return ~Bits(a.Value(s)); }};
        // The parentheses are unconditional, because a minus directly before "-a" would read as
        // the decrement "--a".
        default: return {"-(" + a.Text + ")", 16, [=](State& s) { return -a.Value(s); }};
        }
    }

    Term Binary(int depth) {
        const Operator& op = Operators[random.Next(std::ssize(Operators))];
        const Term a = Smaller(depth), b = Make(depth);
        const bool fromRight = op.Text == "**";
        // The side on which equal operators do not group needs one level more. A right operand "b
        // - c" of "-" needs 14 and becomes "a - (b - c)", while for "**" it is the left operand
        // that needs 16.
        return {a.AtLeast(op.Binding + fromRight) + " " + op.Text + " " + b.AtLeast(op.Binding + !fromRight),
                op.Binding, [=](State& s) {
                    // The left value gets a statement of its own because C++ leaves the order of
                    // function arguments open, and either operand may assign.
                    const double left = a.Value(s);
                    return op.Apply(left, b.Value(s));
                }};
    }

    /// Operators side by side without parentheses, grouped by the evaluator's own reading of precedence.
    Term Chain(int depth) {
        std::vector<Term> operands{Smaller(depth)};
        std::vector<const Operator*> operators;
        // Operands of level 16 and up stay bare; the rest get parentheses, so the grouping depends
        // on the chain's own operators alone.
        std::string text = operands.back().AtLeast(16);
        int binding = Atom;
        for (int count = random.Next(2, 5); count > 0; --count) {
            // A repeated operator shows which way its level groups.
            const bool repeat = !operators.empty() && random.Next(2);
            operators.push_back(repeat ? operators.back() : &Operators[random.Next(std::ssize(Operators))]);
            operands.push_back(Smaller(depth));
            text += " " + operators.back()->Text + " " + operands.back().AtLeast(16);
            // The loosest operator decides how the whole chain must be wrapped when it becomes an
            // operand.
            binding = std::min(binding, operators.back()->Binding);
        }
        return {text, binding, [=](State& s) mutable {
                    std::vector<double> values;
                    // All operands are evaluated first, in text order; grouping affects only how
                    // the values are combined.
                    for (const Term& operand : operands)
                        values.push_back(operand.Value(s));
                    // A copy, because the loop consumes the list and the same term is evaluated
                    // again in later rounds.
                    auto pending = operators;
                    while (!pending.empty()) {
                        // The tightest binds first; of equals the leftmost, or for `**` the rightmost.
                        std::size_t next = 0;
                        for (std::size_t i = 1; i < pending.size(); ++i)
                            if (pending[i]->Binding > pending[next]->Binding ||
                                (pending[i]->Binding == pending[next]->Binding && pending[i]->Text == "**"))
                                next = i;
                        // In 2 - 3 - 4 * 2 the product goes first, leaving 2 - 3 - 8, then -1 - 8,
                        // then -9. In 2 ** 3 ** 2 the right pair goes first, giving 2 ** 9 = 512.
                        values[next] = pending[next]->Apply(values[next], values[next + 1]);
                        values.erase(values.begin() + std::ptrdiff_t(next) + 1);
                        pending.erase(pending.begin() + std::ptrdiff_t(next));
                    }
                    return values.front();
                }};
    }

    // The right side is evaluated only when the left one has not settled the result, so its
    // assignments may not happen. The result is 1 or 0, not an operand's value.
    Term Logical(int depth) {
        const Term a = Smaller(depth), b = Make(depth);
        if (random.Next(2))
            return {a.AtLeast(6) + " && " + b.AtLeast(7), 6,
                    [=](State& s) { return IsTrue(a.Value(s)) && IsTrue(b.Value(s)); }};
        return {a.AtLeast(5) + " || " + b.AtLeast(6), 5,
                [=](State& s) { return IsTrue(a.Value(s)) || IsTrue(b.Value(s)); }};
    }

    Term Choice(int depth) {
        const Term condition = Smaller(depth), a = Make(depth), b = Smaller(depth);
        // A choice used as the condition is wrapped, but one in a branch stays bare. Only the
        // branch taken is evaluated.
        return {condition.AtLeast(4) + " ? " + a.AtLeast(3) + " : " + b.AtLeast(3), 3,
                [=](State& s) { return IsTrue(condition.Value(s)) ? a.Value(s) : b.Value(s); }};
    }

    Term Default(const Term& b) {
        const std::string name = Name();
        // What counts is whether the variable exists, not its value: one holding 0 or NaN is kept,
        // and the right side is then not evaluated.
        return {name + " ?? " + b.AtLeast(4), 4, [=](State& s) { return s.contains(name) ? s[name] : b.Value(s); }};
    }

    Term Assignment(const Term& b) {
        const std::string name = Name();
        const Operator* op = random.Next(2) ? &Operators[random.Next(OperatorsThatAssign)] : nullptr;
        return {name + " " + (op ? op->Text : "") + "= " + b.AtLeast(2), 2, [=](State& s) {
                    // The old value is read before the right side runs: with a = 2, "a += a = 5"
                    // gives 2 + 5 = 7.
                    const double before = Read(s, name), value = b.Value(s);
                    return s[name] = op ? op->Apply(before, value) : value;
                }};
    }

    Term Call(int depth) {
        const Term a = Smaller(depth), b = Make(depth), c = Smaller(depth);
        // Level 2 wraps a comma operator, whose bare comma would separate arguments.
        const std::string two = a.AtLeast(2) + ", " + b.AtLeast(2);
        const std::string three = two + "," + c.AtLeast(2);
        switch (random.Next(4)) {
        case 0: return {"@floor(" + b.AtLeast(2) + ")", Atom, [=](State& s) { return std::floor(b.Value(s)); }};
        case 1:
            return {"@atan2(" + two + ")", Atom, [=](State& s) {
                        const double y = a.Value(s);
                        return std::atan2(y, b.Value(s));
                    }};
        case 2:
            return {"@clamp(" + three + ")", Atom, [=](State& s) {
                        const double value = a.Value(s), low = b.Value(s), high = c.Value(s);
                        // The low bound is tested first and the bounds may be crossed: clamping 1
                        // to 4 and 3 gives 4, and clamping 5 gives 3. A NaN value passes through.
                        return value < low ? low : value > high ? high : value;
                    }};
        default:
            return {"@switch(" + three + ")", Atom, [=](State& s) {
                        // All three arguments are evaluated, unlike in Choice. An index below 1,
                        // or NaN, selects the first.
                        const double index = a.Value(s), first = b.Value(s), second = c.Value(s);
                        return index >= 1 ? second : first;
                    }};
        }
    }

    Base::Random random{2024};
};

void ExpectMeaning(const Term& term, const EvaluatorFunc<double>& compiled) {
    using testing::NanSensitiveDoubleEq;
    // c and d start unset, so formulas also meet names that do not exist yet.
    State expected{{"a", 2}, {"b", -0.5}};
    EvaluatorVariables actual;
    for (const auto& [name, value] : expected)
        actual.SetVariable(name, value);

    // The second round starts from what the first one assigned.
    for (int round = 0; round < 2; ++round) {
        EXPECT_THAT(compiled(&actual), NanSensitiveDoubleEq(term.Value(expected)));
        // The count shows a variable that a formula created by merely reading it, which the loop
        // over the expected names would miss.
        EXPECT_EQ(actual.Variables().size(), expected.size());
        for (const auto& [name, value] : expected)
            EXPECT_THAT(actual[name], NanSensitiveDoubleEq(value)) << name;
    }
}

using RandomFormulas = FormulaFixture;

TEST_F(RandomFormulas, AgreeWithAnIndependentEvaluatorAlsoOnceStored) {
    TermMaker maker;
    // Depths run from 1 to 5 in turn, and the loop ends at the first formula that fails.
    for (int count = 0; count < 2000 && !HasFailure(); ++count) {
        const Term term = maker.Make(1 + count % 5);
        SCOPED_TRACE(term.Text);
        ExpectMeaning(term, ExpressionParser::ParseInfixToFunction<double>(term.Text, true));

        // The round trip goes through JSON text, so operators and numbers must survive being
        // written out as well as being reordered to postfix.
        const std::string stored = Conditional(JSONObject{{"evaluator", term.Text}}).ToJSON().ToString();
        const Conditional restored(JSONObject::Parse(stored).value());
        ExpectMeaning(term, ExpressionParser::ParseRPNToFunction<double>(restored.RPNExpression().value(), true));
    }
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

}  // namespace
}  // namespace Zarel::Util
