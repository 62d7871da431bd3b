/*
 * Pins down the formula language from text to result. An infix formula is rewritten as postfix
 * text, the postfix is parsed into a tree of expressions, constant parts are folded, and the
 * resulting function runs against a context of variables. The tests take these stages in turn,
 * then go on to functions added at run time and to the members and methods of a hero object
 * reached through $h. Most failures to compile show up as logged warnings and an empty result,
 * while failures during a run are exceptions, so the two kinds are checked in different ways.
 */
#include "FormulaFixture.h"
#include "script/EvaluatorFunctions.h"
#include "script/Limits.h"
#include "support/foundation/ErrorOf.h"
#include "support/script/Hero.h"

#include <bit>
#include <numbers>

namespace Zarel::Util {
namespace {

using namespace ExpressionParser;
using testing::ElementsAre;
using testing::StartsWith;

using Formula = FormulaFixture;

// Postfix is compared as exact text, spaces included. Grouping shows in the order: 2 ** 3 ** 2
// becomes 2 3 2 ** **, so the right-hand power is taken first, while a - b - c becomes a b - c -
// and works from the left. A minus before a name joins it as -x, but before a bracket or a call it
// turns into a multiplication by -1. A call to @switch or to a method carries its argument count
// after a $, as in @switch$3.
TEST_F(Formula, KeepsTheStoredPostfixForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"1 + 2 * 3", "1 2 3 * +"},
        {"a - b - c", "a b - c -"},
        {"2 ** 3 ** 2", "2 3 2 ** **"},
        {"a += b -= c", "a b c -= +="},
        {"x = a || b ? c : d", "x a b || c d ? ="},
        {"1 ? 2 : 3 ? 4 : 5", "1 2 3 4 5 ? ?"},
        {"1 ? 0 ? 10 : 20 : 30", "1 0 10 20 ? 30 ?"},
        {"a ?? b ?? c", "a b c ?? ??"},
        {"- x + 3", "-x 3 +"},
        {"1 - -2", "1 -2 -"},
        {"x=-1", "x -1 ="},
        {"+-x", "+ x -"},
        {"-(1+2)", "1 2 + -1 *"},
        {"++x", "x ++"},
        {"a+++b", "a +++ b +"},
        {"x-- - 1", "x --- 1 -"},
        {"!a && b || c", "a ! b && c ||"},
        {"{int}3.7 + #1", "3.7 {int} 1 # +"},
        {"{int[]}x", "int[]}x {"},
        {"@max(-1, -2)", "-1 -2 @max"},
        {"@max((1+2), 3)", "1 2 + 3 @max"},
        {"@rand()", "@rand"},
        {"@switch(@switch(1,2,3), 4)", "1 2 3 @switch$3 4 @switch$2"},
        {"@switch<Double>(1,)", "1 @switch<Double>$1"},
        {"@f(,1)", "1 , @f"},
        {"@f+1", "@f+1"},
        {"@rand + 1", "+1 @rand"},
        {"obj=>$m()", "obj $m$0 =>"},
        {"a=>$m(1, 2)=>$n(3)", "a 1 2 $m$2 => 3 $n$1 =>"},
        {"a->b->c", "a b -> c ->"},
        {"$ctx + 1", "$ctx 1 +"},
        {"1 + $x", "1 $x +"},
        {"{double}$x+1", "$x {double} 1 +"},
        {R"(x=="a b:\"é\n")", R"(x "a%20b%3A%22%C3%A9%5Cn" ==)"},
        {"\"open", "\"open\""},
        {"1e-3", "1e 3 -"},
        {"a b", "a b"},
        {"a(", "a ("},
        {"a) + b", "a b +"},
        {"x\t+ 1", "x\t 1 +"},
        {"x = y = 2", "x y 2 = ="},
        {"a ? b : c", "a b c ?"},
        {"x = a ? b : c", "x a b c ? ="},
        {"a || b ? c : d", "a b || c d ?"},
        {"a ? b ? c : d ? e : f : g", "a b c d e f ? ? g ?"},
        {"-x + 3", "-x 3 +"},
        {"- x", "-x"},
        {"a*-b", "a -b *"},
        {"x++", "x +++"},
        {"{int}3.7 + 1", "3.7 {int} 1 +"},
        {"#5", "5 #"},
        {"@max(1, 2)", "1 2 @max"},
        {"@switch(i, 4, 5, 6)", "i 4 5 6 @switch$4"},
        {"obj=>$m(1, 2)", "obj 1 2 $m$2 =>"},
        {"a=>$m(1)=>$n(2)", "a 1 $m$1 => 2 $n$1 =>"},
        {"obj => $m($x)", "obj $x $m$1 =>"},
        {"-@abs(x)", "x @abs -1 *"},
        {R"(x=="a b")", R"(x "a%20b" ==)"},
    };
    for (const auto& [infix, postfix] : cases)
        EXPECT_EQ(ParseInfixToRPN(infix, false), postfix) << infix;
    // The conversion does not judge what it is given: even an unclosed quote or bracket passes
    // without a warning, and errors are left to the parsing of the postfix.
    EXPECT_THAT(TakeWarnings(), ElementsAre());
}

TEST_F(Formula, ReadsLiteralsAndAppliesOperators) {
    // Must come before the cases, since {double}$x + 1 expects 3.
    context.SetContextValue("$x", 2);
    // clang-format off
    ExpectValues({
        {".5e1", 5.0}, {"-0x10", -16.0}, {"0X00FFFFFFFF", -1.0}, {"1.5f", 1.5f}, {R"("a b" + "é")", "a bé"},
        {"-7 % 3", -1.0}, {"1 / 0", Infinity}, {"-2 ** 2", 4.0}, {"-(1+2)", -3.0}, {"2 * - @abs(-4) + +(1)", -7.0},
        {"3.9 & 7", 3.0}, {"1 << 33", 2.0}, {"1 << -1", -2147483648.0}, {"-8 >> 1", -4.0}, {"~0", -1.0},
        {"1e10 | 0", 2147483647.0}, {"Infinity | 0", -2147483648.0}, {"NaN | 0", 0.0}, {"#2.7", 2.0},
        {"0.1 + 0.2 == 0.3", 0.0}, {"0.1 + 0.2 ~= 0.3", 1.0}, {"NaN != NaN", 1.0}, {"!NaN", 0.0}, {"NaN || 0", 0.0},
        {"1 ? 0 ? 10 : 20 : 30", 20.0}, {R"(0 ? "a" : "b")", "b"}, {"{double}$x + 1", 3.0}, {"$none", {}},
        {R"("abc" == "ABC")", 0.0}, {R"("résumé" ~= "RESUME")", 1.0}, {R"("a" ~= "b")", 0.0}, {R"("a" != "A")", 1.0},
        {R"("a" < "B")", 1.0}, {R"("é" > "f")", 0.0}, {R"("a" <= "a")", 1.0}, {R"("a" >= "A")", 0.0},
        {"{int}2.5", 2}, {"{i}3.5", 4}, {"{int}1e10", 0}, {"{f}2", 2.0f}, {R"({d}"2.5")", 2.5}, {R"({d}"two")", NaN},
        {"{String}1.5", "1.5"}, {"{Boolean}2", true}, {"{Int64}1e10", std::int64_t{10'000'000'000}},
        {"u ?? 5", 5.0}, {"u = 0", 0.0}, {"u ?? 5", 0.0}, {"u++", 0.0}, {"++u", 2.0}, {"{int}u = 2.5", 2}, {"u", 2.5},
        {R"(e = "u * 2")", 0.0}, {"u = 4, e", 8.0}, {R"($s = "text")", "text"}, {"$s", "text"},
    });
    // clang-format on
    EXPECT_TRUE(world.Logged("Securing a non-integer value, losing precision"));
    // The types matter as much as the numbers: 2f comes back as a double here, while 2.5f below
    // stays a float.
    EXPECT_EQ(ParseInfixToSecureFunction("2f", true)(), Base::Variant(2.0));
    EXPECT_EQ(ParseRPNToSecureFunction("2.5f", true)(), Base::Variant(2.5f));
}

TEST_F(Formula, SaysWhyItDoesNotCompile) {
    // Only the first warning is compared, and it is about the first thing that fails in postfix
    // order. For example, 1e-3 is split into 1e, 3 and a minus, so the complaint is about 1e.
    // Operands of different types are not converted for an operator, which is why {int}3.7 + 1 and
    // 1 + "a" are both refused.
    ExpectRefused({
        {"0x1FFFFFFFF", "Cannot parse hexadecimal number 0x1FFFFFFFF"},
        {"1e-3", "Cannot parse number 1e"},
        {"1 +", "Invalid token +"},
        {"@max(5)", "Invalid token @max"},
        {"@nothing(1)", "Function can't be found: @nothing"},
        {"@switch", "Cannot parse argument count @switch"},
        {"1 $m$2", "Insufficient argument stack count for $m$2; Need 2"},
        {R"(x ? 1 : "a")", "Looking for operand of type Text but found Double"},
        {R"("a" - "b")", "No implementation of Text - Text"},
        {"{int}3.7 + 1", "Invalid operator +"},
        {R"(1 + "a")", "Invalid operator +"},
        {"{Nothing}1", "Could not find type for conversion: {Nothing}"},
        {"2 ?? 5", "Value in null coalescing operator is not a variable"},
        {"#x", "Secure value operator must be applied to a constant expression"},
        {"3 = 4", "ConstantExpression is not assignable."},
        {"(x + 1)++", "BinaryExpression is not assignable."},
        {"({d}{f}1)++", "ConversionExpression is not assignable."},
        {"x = 1f", "VariableExpression is not assignable from ConstantExpression"},
        {"Android = 1", "Invalid expression; ConstantExpression is not assignable. - Android 1 ="},
    });

    // Stored text that no conversion makes.
    const std::pair<const char*, const char*> stored[] = {
        {"-", "Invalid token -"},
        {"1 2 @switch$x", "Cannot parse argument count @switch$x"},
        {"1 2 @switch$-1", "Cannot parse argument count @switch$-1"},
        {"1 @nothing", "Invalid token @nothing"},
        {"1 2 @nothing", "Invalid operator @nothing"},
        {"\" 1 +", "Invalid token \""},
        {"1 ( +", "Invalid token ("},
        {R"(1 "a" +)", "Invalid operator +"},
        {"1 {int[]} 1 +", "Could not find type for conversion: {int[]}"},
        {"1 2 $x * +", "Invalid operator *"},
    };
    for (const auto& [postfix, warning] : stored) {
        // Clears what the previous row logged, so that at(0) is about this row.
        TakeWarnings();
        EXPECT_FALSE(ParseRPNToExpression(postfix, true)) << postfix;
        EXPECT_EQ(TakeWarnings().at(0), warning) << postfix;
    }

    // Neither the empty formula nor the next line logs anything, as the list of exactly three
    // warnings below confirms. The next line passes false, which keeps the failure of 1 + silent;
    // with true the same text logs a warning, as in the table above.
    EXPECT_FALSE(Compile(""));
    EXPECT_FALSE(ParseInfixToFunction("1 +", false));
    EXPECT_FALSE(ParseRPNToExpression(" ", true));
    // Too many results is a warning but not a failure: the last value, 2, is the one returned.
    EXPECT_EQ(ParseRPNToFunction<double>("1 2", true)(), 2);
    // A result of the wrong type still gives a function that can be called, a constant NaN, so a
    // caller that wants numbers needs no check for null.
    const auto mistyped = ParseInfixToFunction<double>("\"a\"", true);
    EXPECT_TRUE(mistyped.IsConstant() && std::isnan(mistyped()));
    EXPECT_THAT(TakeWarnings(),
                ElementsAre("Invalid expression; not enough results -  ", "Invalid expression; too many results - 1 2",
                            "Invalid expression return type Text when looking for Double"));
}

TEST_F(Formula, FoldsWhatCanNeverChange) {
    // Gives the name a value before compiling, to show that even a variable already set is not
    // folded, because it may change later.
    EvaluatorVariables::Instance().SetVariable("configured", 1);
    // The left operand decides alone in 0 && x and 1 || x, so x never matters and the whole
    // becomes a constant. In x && 0 the variable comes first, and the expression stays as it is.
    for (const char* constant : {"2 * Math.PI", "0 && x", "1 || x", "1 ? 2 : x", "@switch(1, 2, 3)", "{int}@abs(-3)"})
        EXPECT_EQ(Compile(constant)->ClassName(), "ConstantExpression") << constant;
    for (const char* varying : {"x && 0", "0 ? 2 : x", "@rand()", "Time.Time", "configured", "true ?? 1", "$x"})
        EXPECT_FALSE(Compile(varying)->IsConstant()) << varying;
    EXPECT_EQ(Compile("x = -(y ?? 2 * 3) + @switch(y, 4 / 2)")->Size().Nodes, 11);

    double calls = 0;
    const auto count = [&](double, double, double) { return ++calls; };
    // The last argument tells whether calls with constant arguments may be worked out while
    // compiling. With false, calls must stay at 0 even though all three arguments are constants
    // and the tree is condensed a second time.
    EvaluatorFunctions::AddFunction("@count", count, false);
    const ExpressionPtr<> twiceCondensed = Compile("@count(1, 2, 3)")->Condense();
    EXPECT_FALSE(twiceCondensed->IsConstant());
    EXPECT_EQ(calls, 0);
}

// Regrouping constants would change the last bit: x * 3 + 0.1 + 0.2 must add 0.1 and then 0.2, not
// their rounded sum. Signed zeros matter too. For x = 0, 0 - x is +0 where a plain negation would
// give -0, and x + -0 keeps a negative zero that x + 0 would lose.
TEST_F(Formula, ComputesAVariableTimesAConstantPlusAConstantToTheLastBit) {
    // clang-format off
    const std::pair<const char*, double (*)(double)> forms[] = {
        {"x * 3", [](double x) { return x * 3; }},          {"3 * x", [](double x) { return 3 * x; }},
        {"x * -0", [](double x) { return x * -0.0; }},      {"x + -0", [](double x) { return x + -0.0; }},
        {"x + 2", [](double x) { return x + 2; }},          {"2 + x", [](double x) { return 2 + x; }},
        {"x - 2", [](double x) { return x - 2; }},          {"2 - x", [](double x) { return 2 - x; }},
        {"x - 0", [](double x) { return x - 0.0; }},        {"0 - x", [](double x) { return 0.0 - x; }},
        {"x * 3 + 2", [](double x) { return x * 3 + 2; }},  {"2 + x * 3", [](double x) { return 2 + x * 3; }},
        {"x * 3 - 2", [](double x) { return x * 3 - 2; }},  {"2 - x * 3", [](double x) { return 2 - x * 3; }},
        {"x * 3 - 0", [](double x) { return x * 3 - 0.0; }}, {"-0 - x * 3", [](double x) { return -0.0 - x * 3; }},
        {"x * 0.1 * 3", [](double x) { return x * 0.1 * 3; }}, {"(x + 0.1) * 3", [](double x) { return (x + 0.1) * 3; }},
        {"x * 3 + 0.1 + 0.2", [](double x) { return x * 3 + 0.1 + 0.2; }},
        {"0.1 - (x - 0.2)", [](double x) { return 0.1 - (x - 0.2); }},
    };
    // clang-format on
    const double values[] = {0.0, -0.0, 1.0, -2.5, 0.7, 1e308, -1e308, 5e-324, Infinity, -Infinity, NaN};
    for (const auto& [formula, expected] : forms) {
        // Compiled once and then called for every x, so the function has to read x from the
        // context at each call.
        const auto function = ParseInfixToFunction<double>(formula, true);
        for (const double x : values) {
            context.SetVariable("x", x);
            const double value = function(&context);
            // Bits are compared because == treats 0 and -0 as equal. NaN is handled apart, since
            // it has many bit patterns and any of them will do.
            const bool same = std::isnan(value)
                                  ? std::isnan(expected(x))
                                  : std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(expected(x));
            EXPECT_TRUE(same) << formula << " for x = " << x << " gives " << value;
        }
    }

    // The node stands for the two that it replaces.
    EXPECT_EQ(Compile("x * 3 + 2")->Size().Nodes, 5);
    // The levels are + over * over x, and the five nodes above are x, 3, *, 2 and +. The limits on
    // size thus see the tree as it was written.
    EXPECT_EQ(Compile("x * 3 + 2")->Size().Depth, 3);
    ExpectRefused({{"(2 - x * 3)++", "BinaryExpression is not assignable."}});
    // A formula of the same shape but without a variable still folds down to a single constant.
    EXPECT_EQ(Compile("Math.PI * 2 + 1")->ClassName(), "ConstantExpression");
}

TEST_F(Formula, BoundsWhatHostileTextCanTake) {
    // Exactly as deep as allowed: MaxTreeDepth - 2 additions lean to the left, and the lowest
    // holds an assignment two levels deep. Each assignment yields 1, so the sum is 1 +
    // (MaxTreeDepth - 2). Assignments are used because plain constants would fold away.
    EXPECT_EQ(Evaluate("1" + Repeated("+ (x = 1)", VKX::MaxTreeDepth - 2)), Base::Variant(VKX::MaxTreeDepth - 1.0));
    // Brackets only group and leave no node behind, so 100,000 pairs are no deeper than the 1
    // inside them.
    EXPECT_EQ(Evaluate(Repeated("(", 100'000) + "1" + Repeated(")", 100'000)), Base::Variant(1.0));
    // A long chain of prefix operators, a long chain of additions and one very long name. All must
    // be refused with a single warning and without exhausting the stack.
    for (const std::string& text :
         {Repeated("!", 50'000) + "x", "x" + Repeated("+x", 50'000), Repeated("x", 300'000)}) {
        EXPECT_FALSE(Compile(text));
        EXPECT_THAT(TakeWarnings(), ElementsAre(StartsWith("Invalid expression; too ")));
    }
    // The text starts with two characters and would double sixty times, to 2^61 characters. The
    // formula itself is short and shallow, so the limits on its size do not stop it; the run has
    // to end in a RangeError instead. The {d} turns each assigned text into a number for the comma
    // operator.
    const std::string doubling = R"({d}($s = "ab"))" + Repeated(", {d}($s = {Text}$s + {Text}$s)", 60);
    EXPECT_THROW(Evaluate(doubling), Base::RangeError);
}

TEST_F(Formula, HasTheBuiltInFunctions) {
    using std::numbers::pi, std::numbers::e;
    // clang-format off
    const std::pair<const char*, double> cases[] = {
        {"@floor(-1.5)", -2}, {"@ceil(1.2)", 2}, {"@sqrt(-1)", NaN}, {"@exp(1)", e}, {"@ln(Math.E)", 1},
        {"@sin(30 * Math.Deg2Rad)", 0.5}, {"@cos(Math.PI)", -1}, {"@tan(Math.PI / 4)", 1}, {"@asin(1)", pi / 2},
        {"@acos(-1)", pi}, {"@atan(1) * Math.Rad2Deg", 45}, {"@atan2(1, 0)", pi / 2}, {"@log10(1000)", 3},
        {"@sign(-3)", -1}, {"@sign(0)", 0}, {"@sign(NaN)", NaN}, {"@round(2.5)", 2}, {"@round(3.5)", 4},
        {"@isNaN(NaN)", 1}, {"@isInfinity(-Infinity)", 1}, {"@isPositiveInfinity(-Infinity)", 0},
        {"@isNegativeInfinity(-Infinity)", 1}, {"@gamma(5)", 24}, {"@gamma(-1.5)", NaN}, {"@logGamma(2)", 0},
        {"@min(1, NaN)", NaN}, {"@max(NaN, 1)", NaN}, {"@log(8, 2)", 3}, {"@log(8, 1)", NaN}, {"@log(8, 0)", NaN},
        {"@pingPong(3.5, 1)", 0.5}, {"@repeat(-1, 3)", 2}, {"@roundMult(12.5, 5)", 10}, {"@clamp(5, 0, 3)", 3},
        {"@lerp(0, 10, 1.5)", 10}, {"@inverseLerp(0, 10, 5)", 0.5}, {"@switch(1.9, 10, 20, 30)", 20},
        {"@switch(-3, 10, 20)", 10}, {"@switch(Infinity, 10, 20)", 20}, {"@switch(NaN, 10, 20)", 10},
        {"@switch(1)", NaN}, {"@switch()", NaN}, {"@round(-2.5)", -2}, {"@roundMult(7.5, 5)", 10},
        {"@roundMult(17.5, 5)", 20}, {"@gamma(0)", NaN}, {"@gamma(200)", Infinity}, {"@pingPong(1, 1)", 1},
        {"@pingPong(2, 1)", 0}, {"@abs(-3)", 3},
    };
    // clang-format on
    for (const auto& [formula, value] : cases)
        EXPECT_THAT(Evaluate(formula).To<double>(), testing::NanSensitiveDoubleNear(value, 1e-12)) << formula;

    // Takes no arguments, yet must not be folded: a folded call would give the same number twice.
    const auto random = ParseInfixToFunction<double>("@rand()", true);
    EXPECT_NE(random(), random());
    // The variable x keeps the call from being folded, so the text among the choices surfaces as
    // an exception from the run and not as a warning.
    EXPECT_THROW(Evaluate(R"(@switch(x, 1, "2"))"), Base::CastError);
}

TEST_F(Formula, ChecksTheNamesOfNewFunctions) {
    const auto zero = [] { return 0.0; };
    // The last row is accepted, since an operator sign may be part of a name, and "no error" is
    // what ErrorOf gives when nothing is thrown. That row also registers the function used below.
    const std::pair<const char*, const char*> cases[] = {
        {"", "No function name provided"},
        {"@max", "Function@max is already defined"},
        {"max", "Function names must begin with an @ followed by at least one other character"},
        {"@f$", "Function names must not contain the '$' special character"},
        {"@a b", "Function names cannot contain a space character"},
        {"@f(x)", "Function names cannot contain a parenthesis character"},
        {"@a+b", "no error"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(
            Testing::ErrorOf<Base::ArgumentError>([&] { EvaluatorFunctions::AddFunction(test.first, zero, false); }),
            test.second);

    // The compiled formula keeps working after its function is removed from the registry: @a+b
    // still gives 0, and adding 1 makes 1. As the function was added with false, this is a real
    // call and not a folded constant.
    const auto compiled = ParseInfixToFunction<double>("@a+b() + 1", true);
    EXPECT_TRUE(EvaluatorFunctions::RemoveFunction("@a+b"));
    EXPECT_FALSE(EvaluatorFunctions::HasFunction("@a+b"));
    EXPECT_EQ(compiled(), 1);
}

TEST_F(Formula, CallsFunctionsOfAnyShape) {
    using EvaluatorFunctions::AddFunction;
    // The first parameter is not written in the formula but filled with the context of the run. It
    // is null when the function is called without one, and -1 then makes that visible. The result
    // depends on variables, so it is registered as not foldable.
    const auto read = [](EvaluatorVariables* from, const std::string& name) { return from ? (*from)[name] : -1; };
    // Receives the type written in angle brackets, as in @zero<Int32>().
    const auto zero = [](const Base::Type& type) { return type.DefaultValue(Base::Audience::Nobody); };
    // The rest collects whatever follows the fixed parameters, possibly nothing: "n" alone gives
    // n0, and eight more arguments give n8.
    const auto count = [](const std::string& what, Varargs<double> rest) { return what + std::to_string(rest.size()); };
    const auto echo = [](Base::Variant value) { return value; };
    const auto fail = [](double) -> double { throw Base::IOError("broken"); };
    AddFunction("@read", read, false);
    AddFunction("@zero", zero, true);
    AddFunction("@count", count, true);
    AddFunction("@echo", echo, false);
    // Registered as foldable, so where it breaks depends on its argument: with a constant it runs
    // while compiling, with a variable only during the run.
    AddFunction("@fail", fail, true);

    ExpectValues({{R"(x = 4, @read("x"))", 4.0},
                  {"@zero<Int32>()", 0},
                  {R"(@count("n"))", "n0"},
                  {R"(@count("n", 1, 2, 3, 4, 5, 6, 7, x))", "n8"},
                  {"@echo<Double>(2) + 1", 3.0}});
    EXPECT_EQ(ParseInfixToFunction<double>(R"(@read("x"))", true)(), -1);
    // The 2 is a double, and the type asked for in the brackets is checked against the value
    // returned, not used to convert it.
    EXPECT_THROW(Evaluate("@echo<Int32>(2)"), Base::CastError);
    EXPECT_THROW(Evaluate("@fail(x)"), Base::IOError);
    // An exception thrown while folding becomes a warning that carries its message, and compiling
    // fails.
    ExpectRefused({{"@fail(1)", "Invalid expression; broken - 1 @fail"}});

    // Neither type can be used for @abs, so each logs a warning and the call goes on with doubles:
    // 1 + 1 is 2.
    EXPECT_EQ(Evaluate("@abs<Int32>(-1) + @abs<Nothing>(-1)"), Base::Variant(2.0));
    EXPECT_EQ(Evaluate("@count(1)"), Base::Variant(""));
    // The stored count says no arguments although @count needs at least its text, so the call
    // cannot be built and the function yields NaN.
    EXPECT_EQ(ParseRPNToFunction("1 @count$0", true)(), Base::Variant(NaN));
    EXPECT_THAT(TakeWarnings(),
                ElementsAre("Type Int32 is not compatible with Double", "Could not find type Nothing",
                            "Argument type (ConstantExpression) is not valid for the argument specified (Text)",
                            "Parameter list length does not match argument count", StartsWith("Invalid expression")));
}

struct Vault {
    int Gold = 0;

    // Shown to saves only. Formulas are another audience and must not find the type, even by its
    // exact name.
    static void Describe(Base::TypeBuilder<Vault>& type) {
        type.Named("Vault").For(Base::Audience::Saves).Field("Gold", &Vault::Gold);
    }
};

// The tests convert $h with {Hero} because members are looked up while compiling, when a bare $h
// is known only as a variant.
class FormulaOnObjects : public FormulaFixture {
protected:
    // The body runs after hero and the inherited context have been built, so both are ready for
    // use here.
    FormulaOnObjects() { Introduce(hero, context); }

    Testing::Hero hero;
};

TEST_F(FormulaOnObjects, ReadsAndWritesMembers) {
    // The rows build on each other. Health starts at 10, and += 2.5 yields 12.5, but the field
    // holds whole numbers and keeps 12, so ++ then gives 13.
    ExpectValues({{"({Hero}$h)->Health + ({Hero}$h)->Level + ({Hero}$h)->Brave", 14.0},
                  {"({Hero}$h)->Health += 2.5", 12.5},
                  {"++(({Hero}$h)->Health)", 13.0},
                  {R"(({Hero}$h)->Name = ({Hero}$h)->Name + "a")", "Anna"},
                  {"({Hero}$h)->Position->X = 1.5", 1.5}});
    EXPECT_EQ(hero.Health, 13);
    EXPECT_EQ(hero.Name, "Anna");
    EXPECT_EQ(hero.Position.X, 1.5f);

    // Too large for the field, so the write throws. The explicit conversion {int}1e10 gives 0
    // instead.
    EXPECT_THROW(Evaluate("({Hero}$h)->Health = 1e10"), Base::CastError);
    // No pet has been assigned, and going through the missing object throws instead of giving a
    // default.
    EXPECT_THROW(Evaluate("({Hero}$h)->Pet->Health"), Base::NullError);
}

TEST_F(FormulaOnObjects, MembersTakeDerivedObjectsButCastsDoNot) {
    // The hero becomes its own pet, so the health read through Pet is the hero's 10.
    Evaluate("({Hero}$h)->Pet = $h");
    EXPECT_EQ(Evaluate("({Hero}$h)->Pet->Health"), Base::Variant(10.0));
    EXPECT_TRUE(Evaluate("{Creature}$h").IsNone());
}

TEST_F(FormulaOnObjects, CallsMethods) {
    ExpectValues({{"({Hero}$h)=>$Initials({int}2)", "An"}, {"({Hero}$h)=>$Sum(4)", 4.0}});
    // A method without a result yields none, but its effect stays: Health goes from 10 to 11.
    EXPECT_TRUE(Evaluate("({Hero}$h)=>$Heal(1)").IsNone());
    EXPECT_EQ(hero.Health, 11);

    // Two overloads take one argument. The one for doubles is picked with a warning, and 4 doubled
    // plus 1 is 9.
    EXPECT_EQ(Evaluate("({Hero}$h) => $Twice(4) + 1"), Base::Variant(9.0));
    EXPECT_THAT(
        TakeWarnings(),
        ElementsAre("Multiple methods named Twice with 1 arguments found on Hero. Choosing Double Twice(Double)"));
    // A method name with no object before it still compiles as a value, and fails only when it is
    // called.
    EXPECT_THROW(ParseRPNToFunction("$Heal$0", true)(), Base::InvalidOperationError);
}

TEST_F(FormulaOnObjects, ReachesOnlyWhatIsShownToFormulas) {
    // Vault has to be registered first. Otherwise the refusal below would prove only that the type
    // is unknown, not that it is hidden from formulas.
    Base::TypeRegistry::Instance().Add<Vault>();
    ExpectRefused({
        {"{Vault}$h", "Could not find type for conversion: {Vault}"},
        {"({Hero}$h)->Secret", "Could not find member Hero.Secret"},
        {"({Hero}$h)=>$Forget()", "Method Forget taking 0 arguments not found on Hero"},
        {"$h->Health", "Could not find member Base.Variant.Health"},
        {"({Hero}$h)->-Health", "Field name (SignExpression) is not a variable expression"},
        {"({Hero}$h)->Level = 1", "PropertyReferenceExpression is not assignable from ConstantExpression"},
        {"$h=>Heal", "Attempting to call VariableExpression which is not a method, on ContextValueExpression"},
    });
}

}  // namespace
}  // namespace Zarel::Util
