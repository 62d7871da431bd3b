#pragma once

#include "script/parser/Tokenizer.h"

#include <string>
#include <string_view>

// Cuts formulas out of a program, looking through their string literals. A text that ends too soon raises
// `StatementParserException`.
namespace Zarel::Util::VKX::Parser {

/// The text before the character; moves past it.
std::string_view ParseToChar(Tokenizer& tokenizer, char charToFind);

/// The same for the parenthesis that closes the one just consumed.
std::string_view ParseToCloseParenthesis(Tokenizer& tokenizer);

/// Formulas know no white space but the blank, so this makes blanks of tabs and line breaks outside of literals.
std::string OnOneLine(std::string_view formula);

}  // namespace Zarel::Util::VKX::Parser
