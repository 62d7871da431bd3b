#pragma once

#include "script/parser/StatementParserException.h"
#include "script/parser/Tokenizer.h"
#include "script/statements/SwitchStatement.h"

namespace Zarel::Util {

/// Reads program text by recursive descent, and hands the formulas in it to the formula compiler.
class StatementParser {
public:
    /// Raises `StatementParserException` at the first mistake. The condition of an `if` or a `while` that does not
    /// compile is none: it is logged, and false.
    static StatementPtr ParseProgram(std::string_view program);

private:
    explicit StatementParser(std::string_view program) : tokenizer(program) {}

    StatementPtr ParseStatement();

    /// These begin after the statement's opening tokens.
    StatementPtr ParseBlockStatement();
    StatementPtr ParseIfStatement();
    StatementPtr ParseBreakStatement();
    StatementPtr ParseWhileLoopStatement();
    StatementPtr ParseForLoopStatement();
    StatementPtr ParseSwitchStatement();
    VKX::Statements::CaseStatement ParseCaseStatement(bool defaultCase);
    StatementPtr ParseWaitStatement();
    StatementPtr ParseExpressionStatement();

    VKX::Parser::Tokenizer tokenizer;
    int depth = 0;
};

}  // namespace Zarel::Util
