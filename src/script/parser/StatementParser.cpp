/*
 * Turns program text into a tree of statements. ParseProgram calls ParseStatement until the text
 * is used up; that picks a method by the opening tokens, and the method calls it again for nested
 * bodies. All share one tokenizer, so parts must be read in the order in which they are written.
 * Formulas are cut out as text and compiled by the helpers at the top, most of which raise an
 * exception on failure.
 */
#include "script/parser/StatementParser.h"

#include "base/ScopeExit.h"
#include "base/text/Numbers.h"
#include "base/text/Text.h"
#include "script/ExpressionParser.h"
#include "script/Limits.h"
#include "script/parser/FormulaText.h"
#include "script/statements/BlockStatement.h"
#include "script/statements/IfElseStatement.h"
#include "script/statements/LoopStatement.h"
#include "script/statements/SimpleStatements.h"
#include "script/statements/WaitStatement.h"

namespace Zarel::Util {
namespace {

namespace Statements = VKX::Statements;

[[noreturn]] void Reject(std::string_view complaint, std::string_view source = {}) {
    throw VKX::Parser::StatementParserException(std::string(complaint).append(source));
}

ExpressionPtr<> CompileExpression(std::string_view source, std::string_view complaint = "Invalid expression: ") {
    ExpressionPtr<> expression = ExpressionParser::ParseInfixToExpression(VKX::Parser::OnOneLine(source), true);
    if (!expression)
        Reject(complaint, source);
    return expression;
}

// Tells two failures apart: a formula that does not compile is rejected by CompileExpression, and
// one that compiles but gives no number is rejected with the caller's complaint.
ExpressionPtr<double> CompileNumber(std::string_view source, std::string_view complaint) {
    ExpressionPtr<double> number = ExpressionAs<double>(CompileExpression(source));
    if (!number)
        Reject(complaint, source);
    return number;
}

// Passes a null on to the statement where CompileNumber would raise an exception.
ExpressionPtr<double> CompileCondition(std::string_view source) {
    return ExpressionParser::ParseInfixToExpression<double>(VKX::Parser::OnOneLine(source), true);
}

Base::Variant CompileLabel(std::string_view source) {
    const ExpressionPtr<> label = CompileExpression(source, "Invalid case label: ");
    // The label's value is read once, during parsing, so it must not depend on anything that is
    // known only at run time.
    if (!label->IsConstant())
        Reject("Non-constant case label: ", source);
    return label->GetUntypedValue();
}

StatementPtr StatementOf(std::string_view source) {
    return std::make_shared<Statements::ExpressionStatement>(CompileExpression(source));
}

// A single statement is returned as it is, without a block around it. An empty list gives an empty
// block, which serves as the statement that does nothing, so callers need no null for it.
StatementPtr Sequence(std::vector<StatementPtr> statements) {
    if (statements.size() == 1)
        return statements.front();
    return std::make_shared<Statements::BlockStatement>(std::move(statements));
}

}  // namespace

StatementPtr StatementParser::ParseProgram(std::string_view program) {
    if (program.size() > VKX::MaxTextLength)
        Reject("Program is too long");
    StatementParser parser(program);
    std::vector<StatementPtr> statements;
    while (!parser.tokenizer.IsDone())
        statements.push_back(parser.ParseStatement());
    return Sequence(std::move(statements));
}

StatementPtr StatementParser::ParseStatement() {
    // Each nested statement is a recursive call, so this limit keeps deeply nested text from using
    // up the native stack.
    if (++depth > VKX::MaxStatementDepth)
        Reject("Statements are nested too deeply");
    const Base::ScopeExit leave([this] { --depth; });

    // A brace here always opens a block, so an expression statement cannot begin with a cast.
    if (tokenizer.Consume("{"))
        return ParseBlockStatement();
    if (tokenizer.Consume({"if", "("}))
        return ParseIfStatement();
    if (tokenizer.Consume("break"))
        return ParseBreakStatement();
    if (tokenizer.Consume({"continue", ";"}))
        return std::make_shared<Statements::ContinueStatement>();
    if (tokenizer.Consume({"while", "("}))
        return ParseWhileLoopStatement();
    if (tokenizer.Consume({"for", "("}))
        return ParseForLoopStatement();
    if (tokenizer.Consume({"switch", "("}))
        return ParseSwitchStatement();
    if (tokenizer.Consume("wait"))
        return ParseWaitStatement();
    if (tokenizer.Consume(";"))
        return Sequence({});
    // Whatever matches none of the openings is taken for a formula, so this has to come last.
    return ParseExpressionStatement();
}

StatementPtr StatementParser::ParseBlockStatement() {
    std::vector<StatementPtr> statements;
    // The end of the program closes a block as well as its brace does.
    while (!tokenizer.Consume("}") && !tokenizer.IsDone())
        statements.push_back(ParseStatement());
    return Sequence(std::move(statements));
}

StatementPtr StatementParser::ParseIfStatement() {
    const std::string_view condition = ParseToCloseParenthesis(tokenizer);
    const StatementPtr ifBody = ParseStatement();
    // With nested ifs the inner one is parsed first and takes the `else`, which thus belongs to
    // the nearest `if`.
    const StatementPtr elseBody = tokenizer.Consume("else") ? ParseStatement() : nullptr;
    // The condition is compiled after the bodies, so a mistake in a body raises its exception
    // before a bad condition is logged.
    return std::make_shared<Statements::IfElseStatement>(CompileCondition(condition), ifBody, elseBody);
}

StatementPtr StatementParser::ParseBreakStatement() {
    const std::string_view text = Base::Trim(ParseToChar(tokenizer, ';'));
    // `break;` counts as 1 and `break 2;` as 2. The count has to be a plain integer, not a
    // formula.
    const std::optional<int> count = text.empty() ? 1 : Base::TryParse<int>(text);
    if (!count)
        Reject("Invalid break count ", text);
    return std::make_shared<Statements::BreakStatement>(*count);
}

StatementPtr StatementParser::ParseWhileLoopStatement() {
    const std::string_view condition = ParseToCloseParenthesis(tokenizer);
    const StatementPtr body = ParseStatement();
    return std::make_shared<Statements::WhileLoopStatement>(CompileCondition(condition), body);
}

StatementPtr StatementParser::ParseForLoopStatement() {
    // An empty initializer is only its semicolon; otherwise ParseExpressionStatement consumes the
    // semicolon along with the formula.
    const StatementPtr initializer = tokenizer.Consume(";") ? Sequence({}) : ParseExpressionStatement();
    // Unlike the condition of an `if` or a `while`, one that does not compile ends the parse here.
    const ExpressionPtr<double> condition =
        CompileNumber(ParseToChar(tokenizer, ';'), "Invalid condition expression in for loop: ");
    const StatementPtr update = tokenizer.Consume(")") ? Sequence({}) : StatementOf(ParseToCloseParenthesis(tokenizer));
    // The other parts are already in variables, so the body is the only argument that moves the
    // tokenizer and the order of evaluation does not matter.
    return std::make_shared<Statements::ForLoopStatement>(initializer, condition, update, ParseStatement());
}

StatementPtr StatementParser::ParseSwitchStatement() {
    const ExpressionPtr<> parameter = CompileExpression(ParseToCloseParenthesis(tokenizer));
    if (!tokenizer.Consume("{"))
        Reject("Missing opening bracket on switch");

    std::vector<Statements::CaseStatement> cases;
    while (!tokenizer.Consume("}") && !tokenizer.IsDone()) {
        // The default's colon is consumed here, while a case's colon is left for
        // ParseCaseStatement, which needs it to find the end of the label.
        const bool defaultCase = tokenizer.Consume({"default", ":"});
        if (!defaultCase && !tokenizer.Consume("case"))
            Reject("Non-case statement inside switch");
        cases.push_back(ParseCaseStatement(defaultCase));
    }
    return std::make_shared<Statements::SwitchStatement>(parameter, std::move(cases));
}

Statements::CaseStatement StatementParser::ParseCaseStatement(bool defaultCase) {
    // Stays empty for the default case.
    std::optional<Base::Variant> label;
    if (!defaultCase)
        label = CompileLabel(ParseToChar(tokenizer, ':'));

    std::vector<StatementPtr> body;
    // These tokens are only looked at, since ParseSwitchStatement has to consume them. In `case 1:
    // case 2:` the first case thus gets an empty body. A nested switch reads its own cases up to
    // its own brace.
    while (!tokenizer.IsDone() && !tokenizer.CanConsume({"}"}) && !tokenizer.CanConsume({"case"}) &&
           !tokenizer.CanConsume({"default", ":"}))
        body.push_back(ParseStatement());
    return {std::move(label), Sequence(std::move(body))};
}

StatementPtr StatementParser::ParseWaitStatement() {
    // A wait without a duration is a statement of its own kind, built without an argument.
    if (tokenizer.Consume(";"))
        return std::make_shared<Statements::WaitStatement>();
    return std::make_shared<Statements::WaitStatement>(
        CompileNumber(ParseToChar(tokenizer, ';'), "Invalid wait duration: "));
}

StatementPtr StatementParser::ParseExpressionStatement() {
    return StatementOf(ParseToChar(tokenizer, ';'));
}

}  // namespace Zarel::Util
