/*
 * Checks how formulas find, compute and change variables, and how a Conditional stores and
 * evaluates its formula. Most variable tests play two stores against each other: the fixture's
 * `context` and the global EvaluatorVariables::Instance(). A name is looked up in the context
 * first and then in the global store, while assignments stay out of the global one. The Condition
 * tests build their objects from JSON through ConditionOf.
 */
#include "FormulaFixture.h"
#include "base/text/Format.h"
#include "engine/core/Application.h"
#include "script/Conditional.h"
#include "support/foundation/ErrorOf.h"

namespace Zarel::Util {
namespace {

using ExpressionParser::ParseInfixToFunction;
using testing::ElementsAre;

using Variables = FormulaFixture;

TEST_F(Variables, HaveCheckedNames) {
    const auto errorOfSetting = [](EvaluatorVariables& store, const char* name) {
        return Testing::ErrorOf<Base::ArgumentError>([&] { store.SetVariable(name, 1); });
    };
    EXPECT_EQ(errorOfSetting(context, ""), "Zero-length variable name.");
    EXPECT_THAT(errorOfSetting(context, "2x"), testing::EndsWith("must start with a letter or underscore."));
    EXPECT_THAT(errorOfSetting(context, "a-b"), testing::EndsWith("characters: \" @~!%^&*()-+=/<>|,\""));
    for (const char* name : {"_x.y7", "é", "Math.PI"})
        EXPECT_EQ(errorOfSetting(context, name), "no error");
    // The same name was accepted by the fixture's own store above; only the global one reserves
    // it.
    EXPECT_EQ(errorOfSetting(EvaluatorVariables::Instance(), "Math.PI"), "The variable name Math.PI is reserved.");
}

TEST_F(Variables, BuiltInOnesCannotBeChanged) {
    EvaluatorVariables& global = EvaluatorVariables::Instance();
    const std::size_t builtIn = global.Variables().size();
    global.SetVariable("mine", 1);
    global.Clear();
    EXPECT_EQ(global.Variables().size(), builtIn);
    EXPECT_THROW(global.RemoveVariable("true"), Base::ArgumentError);
    // With the global store itself as the context, the increment would have to change a built-in,
    // so it raises. Evaluated below in the fixture, it yields 2 and the global value stays 1.
    EXPECT_THROW(ParseInfixToFunction("Android++", true)(&global), Base::ArgumentError);

    EXPECT_EQ(Evaluate("++Android"), Base::Variant(2.0));
    EXPECT_EQ(global["Android"], 1);
    world.Step(0.25f);
    world.Step(0.5f);
    // The time is the sum of both steps, 0.25 + 0.5, and the delta is the last step alone.
    ExpectValues({{"Time.Time", 0.75}, {"Time.Delta", 0.5}, {"App.BuildNumber", 574.0}});
}

TEST_F(Variables, PublishTheVersion) {
    // Each part takes two decimal digits: "1.2.3" is 1 * 10000 + 2 * 100 + 3. A part that is
    // missing or not a number counts as 0.
    for (const auto& [version, code] : {std::pair{"1.2.3", 10203}, {"2.10", 21000}, {"1.2.beta", 10200}, {"", 0}}) {
        const Base::Services services;
        Motor::Application::Instance().Version = version;
        EXPECT_EQ(EvaluatorVariables::Instance()["App.Version.Code"], code) << version;
    }
}

TEST_F(Variables, OneFormulaFollowsEveryChangeOfWhereItsNameLives) {
    EvaluatorVariables& global = EvaluatorVariables::Instance();
    // Compiled once and called with changing stores, so it must not hold on to where it last found
    // x.
    const auto x = ParseInfixToFunction<double>("x ?? -1", true);
    EXPECT_EQ(x(&context), -1);
    global.SetVariable("x", 1);
    EXPECT_EQ(x(&context), 1);
    context.SetVariable("x", 2);
    EXPECT_EQ(x(&context), 2);
    EXPECT_EQ(x(), 1);
    EXPECT_EQ(x(&context), 2);
    context.RemoveVariable("x");
    EXPECT_EQ(x(&context), 1);
    global.Clear();
    EXPECT_EQ(x(&context), -1);

    std::optional<EvaluatorVariables> sameAddress(std::in_place);
    sameAddress->SetVariable("x", 3);
    EXPECT_EQ(x(&*sameAddress), 3);
    // emplace builds a new, empty store in the same storage. A formula that recognised its store
    // by address alone would still answer 3.
    EXPECT_EQ(x(&sameAddress.emplace()), -1);
}

TEST_F(Variables, AssignmentsNeverReachTheGlobalStore) {
    EvaluatorVariables::Instance().SetVariable("x", 1);
    const auto formula = ExpressionParser::ParseInfixToExpression<double>("x += 5, x", true);
    // Without a slot each evaluation starts again from the global 1, hence 6 twice.
    EXPECT_EQ(formula->GetValue(), 6);
    EXPECT_EQ(formula->GetValue(), 6);

    EvaluatorVariablesRef slot;
    // The slot keeps what was assigned between calls: the first leaves x at 6, the second makes it
    // 11.
    formula->GetValue(slot);
    EXPECT_EQ(formula->GetValue(slot), 11);
    EXPECT_EQ(EvaluatorVariables::Instance()["x"], 1);
}

TEST_F(Variables, GlobalOnesAreComputedInTheReadersContext) {
    EvaluatorVariables& global = EvaluatorVariables::Instance();
    global.SetVariable("x", 5);
    global.SetVariable("twice", "x * 2");
    global.SetVariable("score", [](EvaluatorVariablesRef& in) { return in.Value->GetContextValue("points", -1); });
    global.SetContextValue("$shared", 1.0);
    context.SetVariable("x", 7);
    context.SetContextValue("points", "30");

    // The reader's x is 7, so this is 14 + 30 + 1. With the global x it would be 41.
    ExpectValues({{"twice + score + {d}$shared", 45.0}});
    EXPECT_EQ(global.GetVariable("twice")->ToString(), "\"x * 2\"; 10");
    EXPECT_TRUE(VariableValue::ParseEquation("3 * 4")->IsConstant());
    EXPECT_EQ(VariableValue::ParseEquation("1 +")->ToString(), "NaN");
}

TEST_F(Variables, SurviveBeingChangedWhileTheyAreRead) {
    // The formula replaces its own variable while it runs. Its result is still 1, as the unset
    // `other` reads as 0, and the assigned 5 remains.
    context.SetVariable("once", "once = 5, 1 + other");
    EXPECT_EQ(context.GetValue("once", &context), 1);
    EXPECT_EQ(context["once"], 5);

    // Clearing the store removes the variable whose function is running, yet the captured text is
    // still needed for the return. The first read gives 100 and the second finds nothing, so the
    // sum is 100.
    context.SetVariable("gone", [this, text = std::string(100, 'x')] {
        context.Clear();
        return text.size();
    });
    EXPECT_EQ(Evaluate("gone + gone"), Base::Variant(100.0));

    context.SetVariable("broken", []() -> double { throw Base::IOError("broken"); });
    EXPECT_THROW(context["broken"], Base::IOError);
    // The second read must raise again: an evaluation ended by an exception may not leave the
    // variable looking as if it were still being computed.
    EXPECT_THROW(context["broken"], Base::IOError);
}

TEST_F(Variables, LoopsAndEndlessChainsReadAsZero) {
    context.SetVariable("x", "x + 1");
    // The inner x reads as 0, so the result is 0 + 1.
    EXPECT_EQ(context.GetValue("x", &context), 1);
    EXPECT_THAT(TakeWarnings(), ElementsAre("loop detected evaluating variable \"x\""));

    // Each variable refers to the next and the last is 1, so 200 links that add 1 give 201.
    const auto chain = [&](int length, std::string_view link) {
        for (int i = 0; i < length; ++i)
            context.SetVariable(Base::Format("v{0}", i), Base::Format(link, i + 1));
        context.SetVariable(Base::Format("v{0}", length), 1);
        return context.GetValue("v0", &context);
    };
    EXPECT_EQ(chain(200, "v{0} + 1"), 201);
    EXPECT_THAT(TakeWarnings(), ElementsAre());
    // Once a link too deep reads as 0, the doublings keep the result at 0.
    EXPECT_EQ(chain(5000, "v{0} * 2"), 0);
    // Each link reads the next one twice, so a full evaluation would take 2^80 reads at a depth of
    // only 80. The last check shows that a short chain afterwards still gets its full 2^10.
    EXPECT_LT(chain(80, "v{0} + v{0}"), 1e6);
    EXPECT_EQ(chain(10, "v{0} + v{0}"), 1024);
}

using Condition = FormulaFixture;

Conditional ConditionOf(std::string_view json) {
    return Conditional(JSONObject::Parse(json).value());
}

TEST_F(Condition, HoldsWithoutAFormulaAndFailsWithABrokenOne) {
    Motor::Application::Instance().Version = "1.2.0";
    // An empty or numeric "evaluator" counts as no formula. When both keys are present the infix
    // text wins, as the last entry shows.
    for (const char* holds :
         {"{}", R"({"evaluator": ""})", R"({"evaluator": 0})", R"({"_internal_rpn": "1 2 <"})",
          R"({"evaluator": "App.Version.Code >= 10200"})", R"({"evaluator": "1", "_internal_rpn": "0"})"})
        EXPECT_TRUE(ConditionOf(holds).Evaluate()) << holds;
    // A result that is text or NaN fails, and so does assigning a built-in, which raises elsewhere
    // but not out of Evaluate.
    for (const char* fails : {R"({"evaluator": "1 +"})", R"({"evaluator": "\"text\""})", R"({"_internal_rpn": "NaN"})",
                              R"({"evaluator": "Android = 1"})"})
        EXPECT_FALSE(ConditionOf(fails).Evaluate()) << fails;
    EXPECT_THAT(TakeWarnings(), ElementsAre());
}

TEST_F(Condition, IsStoredAndComparedAsPostfixText) {
    const Conditional original = ConditionOf(R"({"evaluator": "a<b"})");
    const JSONObject stored = original.ToJSON({{"id", "7"}});
    EXPECT_EQ(stored.ToString(), R"({"id":"7","_internal_rpn":"a b <"})");
    EXPECT_EQ(Conditional().ToJSON().ToString(), "{}");

    Conditional restored(stored);
    EXPECT_TRUE(restored == original && restored != Conditional());
    // Both names are unset and read as 0, and 0 < 0 is false; setting b to 1 makes it true.
    EXPECT_FALSE(restored.Evaluate());
    restored.ConditionalVariables = std::make_shared<EvaluatorVariables>();
    restored.ConditionalVariables->SetVariable("b", 1);
    EXPECT_TRUE(restored.Evaluate());
}

}  // namespace
}  // namespace Zarel::Util
