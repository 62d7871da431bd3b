/*
 * Runs small programs in two ways and checks that both agree. Constructing a VKXProgram parses the
 * text and throws on errors of structure; RunProgram then executes it in one go, while
 * StartProgram gives a task that goes on a little with each step. Waiting is possible only in the
 * stepped form, and the run at once has a limit on loop passes in its place. Results are read back
 * from the variables that a program leaves behind.
 */
#include "FormulaFixture.h"
#include "foundation/threading/ThreadingUtil.h"
#include "script/Limits.h"
#include "script/VKXProgram.h"
#include "script/parser/StatementParserException.h"
#include "script/statements/LoopStatement.h"
#include "support/foundation/ErrorOf.h"

#include <map>

namespace Zarel::Util {
namespace {

using Testing::ErrorOf;
using VKX::Statements::LoopStatement;
using VKX::Statements::TimeoutError;
using Values = std::map<std::string, double>;

// Copies the current values into a sorted map, so comparisons do not depend on the order of the
// store.
Values ValuesOf(const EvaluatorVariables& store) {
    Values values;
    for (const auto& [name, value] : store.Variables())
        values[name] = value->CurrentValue();
    return values;
}

class Program : public FormulaFixture {
protected:
    // Held by a shared pointer because StartProgram takes one, whereas RunProgram takes a plain
    // pointer to context.
    std::shared_ptr<EvaluatorVariables> stepped = std::make_shared<EvaluatorVariables>();
};

// A break may name how many levels to leave, and break 0 acts like a plain break. In the nested
// while, n reaches 3 and 6 by the inner break, so finished becomes 2; at 7, break 2 leaves both
// loops in the third round. An if whose condition does not compile is dropped with its body, and
// the program goes on.
TEST_F(Program, LeavesTheSameVariablesRunAtOnceAndStepped) {
    // In the loop around a switch, x = 1 falls through two cases and adds 1 + 10, x = 2 adds 10
    // more, and 0 and 4 take the default and fall into continue. At 5, break 2 ends the loop, so a
    // is 21, d is 2 and passed is 2. Among equal labels the last one wins, and 1 matches neither
    // 1f nor "1".
    const std::pair<const char*, Values> cases[] = {
        {" \n ", {}},
        {"iffy = 1; wait_time = 2; break_ = 3; ; breakfast = 4; { whilex = 5;",
         {{"iffy", 1}, {"wait_time", 2}, {"break_", 3}, {"breakfast", 4}, {"whilex", 5}}},
        {"a = 1 +\n\t2\r\n;\nb = @max(a,\n\t4);", {{"a", 3}, {"b", 4}}},
        {"if (1)\n\ta = 1;\nelse\n\ta = 2;\r\nif (a == 2 ||\n\ta < 0) b = 1; else if (a\t== 1) b = 2;",
         {{"a", 1}, {"b", 2}}},
        {"if (0) a = 1; elsewhere = 2; if (1 +) b = 1; while (0) c = 1;", {{"elsewhere", 2}}},
        {"if (\");\t\" != \"); \") a = {d}(\"a;\\\"\" > \"a\");", {{"a", 1}}},
        {"for (i = 0; i < 1000; i = @max(i, 1) + 1) { } for (; i > 998; ) i--;", {{"i", 998}}},
        {"a = 1; break; a = 2;", {{"a", 1}}},
        {R"(for (j = 0; j < 2; j++) {
                for (i = 0; i < 5; i++) {
                    if (i == 2) continue;
                    n++;
                }
                m++;
            })",
         {{"i", 5}, {"j", 2}, {"n", 8}, {"m", 2}}},
        {R"(while (1) {
                rounds++;
                while (1) {
                    if (++n == 7) break 2;
                    if (n % 3 == 0) break 0;
                }
                finished++;
            }
            after = 1;)",
         {{"rounds", 3}, {"n", 7}, {"finished", 2}, {"after", 1}}},
        {R"(for (x = 0; x < 9; x++) {
                switch (x) {
                case 1: a += 1;
                case 1 + 1: a += 10; break;
                default: d++;
                case 3: continue;
                case 5: break 2;
                }
                passed++;
            })",
         {{"x", 5}, {"a", 21}, {"d", 2}, {"passed", 2}}},
        {R"(switch ("abc") { case "ABC": a = 1; break; case "abc": a = 2; break; case "abc": a = 3; }
            switch (1) { case 1f: b = 1; case "1": b = 2; })",
         {{"a", 3}}},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        const VKXProgram program(code);
        // Variables outlive a run, so those of the previous case have to go first.
        context.Clear();
        program.RunProgram(&context);
        EXPECT_EQ(ValuesOf(context), expected);

        stepped->Clear();
        // None of these programs waits or loops for long, so a single step finishes them and
        // returns false.
        EXPECT_FALSE(program.StartProgram(stepped).Step());
        EXPECT_EQ(ValuesOf(*stepped), expected);
    }
}

TEST_F(Program, SaysWhyItDoesNotParse) {
    const std::pair<std::string, const char*> cases[] = {
        {"x = 1", "No ; found"},
        {"if ((x) y = 1;", "No close parenthesis found"},
        {R"(x = "a\";)", "No end of string found"},
        {"};", "Invalid expression: }"},
        {"for (;;) { }", "Invalid expression: "},
        {"for (; \"a\"; ) { }", "Invalid condition expression in for loop:  \"a\""},
        {"break 2.5;", "Invalid break count 2.5"},
        {"switch (x) case 1: ;", "Missing opening bracket on switch"},
        {"switch (x) { a = 1; }", "Non-case statement inside switch"},
        {"switch (x) { case 1; }", "No : found"},
        {"switch (x) { case 1 +: }", "Invalid case label:  1 +"},
        {"switch (x) { case y: }", "Non-constant case label:  y"},
        {"wait 1f;", "Invalid wait duration: 1f"},
        {Repeated("{", 100'000), "Statements are nested too deeply"},
        {Repeated(";", 1'000'000), "Program is too long"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ErrorOf<VKX::Parser::StatementParserException>([&] { VKXProgram{test.first}; }), test.second);

    // The deepest nesting still allowed: MaxStatementDepth - 1 ifs and the assignment inside them.
    VKXProgram(Repeated("if (1) ", VKX::MaxStatementDepth - 1) + "x = 1;").RunProgram(&context);
    EXPECT_EQ(context["x"], 1);
}

TEST_F(Program, RunAtOnceRefusesToWaitOrToLoopForLong) {
    const auto run = [&](const char* code) { return [=, this] { VKXProgram(code).RunProgram(&context); }; };
    EXPECT_EQ(ErrorOf<Base::InvalidOperationError>(run("x = 1; wait 1; x = 2;")),
              "Trying to wait outside of a coroutine indicates a possible infinite loop.");
    EXPECT_EQ(ErrorOf<TimeoutError>(run("while (1) n++;")),
              "Exceeded maximum repetitions in while loop (1000) outside of coroutine");
    EXPECT_EQ(ErrorOf<TimeoutError>(run("for (i = 0; i < 1001; i++) { }")),
              "Exceeded maximum repetitions in for loop (1000) outside of coroutine");
    // The variables show where each run stopped. The wait throws before x becomes 2. The while
    // body ran 1001 times before the limit struck, and the for loop stopped in its 1001st pass
    // before the last i++.
    EXPECT_EQ(ValuesOf(context), (Values{{"x", 1}, {"n", 1001}, {"i", 1000}}));
}

TEST_F(Program, SteppedPausesAtEachWait) {
    // Runs up to the first wait at once, so x is already 1 before any frame.
    ThreadingUtil::Instance().RunLater(
        VKXProgram("x = 1; wait; for (t = 1; t < 3; t++) switch (0) { default: x++; wait t; } x = 9;")
            .StartProgram(stepped));
    std::vector<double> seen;
    for (int frame = 0; frame < 9; ++frame) {
        seen.push_back((*stepped)["x"]);
        world.Step(0.5f);
    }
    // Frames last half a second. After the bare wait, x is 2 for two frames (wait 1), then 3 for
    // four frames (wait 2), and then 9.
    EXPECT_THAT(seen, testing::ElementsAre(1, 2, 2, 3, 3, 3, 3, 9, 9));
}

TEST_F(Program, SteppedLoopsHaveNoLimitButGiveTheFrameBack) {
    const Base::Task task = VKXProgram("while (1) while (1) n++;").StartProgram(stepped);
    for (int frame = 1; frame <= 2; ++frame) {
        ASSERT_TRUE(task.Step());
        // The inner loop never ends, so it must pause by itself after PassesPerFrame passes and
        // resume where it left off: the second step brings n to twice that number.
        EXPECT_EQ((*stepped)["n"], frame * LoopStatement::PassesPerFrame);
    }
}

TEST_F(Program, WithoutAContextKeepsItsVariablesBetweenSteps) {
    const Base::Task task = VKXProgram("x = 2; wait; wait x + 1;").StartProgram();
    // The first step stops at the bare wait, the second at wait x + 1.
    ASSERT_TRUE(task.Step() && task.Step());
    EXPECT_EQ(std::get<Base::WaitForSeconds>(task.Current()).Seconds, 3);
    // A program started without a context gets variables of its own and leaves the shared instance
    // untouched.
    EXPECT_FALSE(EvaluatorVariables::Instance().HasVariable("x"));
}

}  // namespace
}  // namespace Zarel::Util
