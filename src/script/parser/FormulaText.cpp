/*
 * Finds where a formula ends in program text and makes it fit for the compiler. The two parsing
 * functions share CutAt and differ only in their test for the end; string literals are stepped
 * over whole, so a semicolon or parenthesis inside one does not count.
 */
#include "script/parser/FormulaText.h"

#include "base/text/Unicode.h"
#include "base/text/Utf.h"
#include "script/compiler/Syntax.h"
#include "script/parser/StatementParserException.h"

namespace Zarel::Util::VKX::Parser {
namespace {

std::size_t FindEndOfString(std::string_view text, std::size_t start) {
    const std::size_t end = Syntax::FindClosingQuote(text, start);
    if (end == text.npos)
        throw StatementParserException("No end of string found");
    return end;
}

std::string_view CutAt(Tokenizer& tokenizer, auto isEnd, const std::string& endName) {
    const std::string_view text = tokenizer.GetRemaining();
    for (std::size_t position = 0; position < text.size(); ++position) {
        // For `a;b` the end is at 1: the tokenizer moves past `a;` and the result is `a`. If no
        // end is found, the tokenizer has not moved.
        if (isEnd(text[position]))
            return tokenizer.Advance(position + 1).substr(0, position);
        if (text[position] == '"')
            position = FindEndOfString(text, position);
    }
    throw StatementParserException("No " + endName + " found");
}

}  // namespace

std::string_view ParseToChar(Tokenizer& tokenizer, char charToFind) {
    const auto isEnd = [&](char c) { return c == charToFind; };
    return CutAt(tokenizer, isEnd, std::string(1, charToFind));
}

std::string_view ParseToCloseParenthesis(Tokenizer& tokenizer) {
    // The depth starts at 0 inside the open parenthesis. In `f(x)) y` it goes to 1, back to 0, and
    // to -1 at the second closing one, which ends the text.
    const auto isEnd = [depth = 0](char c) mutable {
        depth += (c == '(') - (c == ')');
        return depth < 0;
    };
    return CutAt(tokenizer, isEnd, "close parenthesis");
}

std::string OnOneLine(std::string_view formula) {
    std::string line;
    for (std::size_t position = 0; position < formula.size();) {
        const std::size_t start = position;
        const char32_t c = Base::NextCodePoint(formula, position);
        // A literal is copied in one piece with its quotes, so tabs and line breaks in it survive.
        if (c == '"')
            position = FindEndOfString(formula, start) + 1;
        line += Base::IsWhiteSpace(c) ? " " : formula.substr(start, position - start);
    }
    return line;
}

}  // namespace Zarel::Util::VKX::Parser
