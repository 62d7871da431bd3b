/*
 * Moves a view along the program text without copying it. Matching a token skips the white space
 * before it, and a list of tokens is tried on a copy of the cursor.
 */
#include "script/parser/Tokenizer.h"

#include "base/text/Unicode.h"
#include "base/text/Utf.h"

#include <algorithm>

namespace Zarel::Util::VKX::Parser {
namespace {

bool IsWordCharacterAt(std::string_view text, std::size_t position) {
    return position < text.size() &&
           (text[position] == '_' || Base::IsLetterOrDigit(Base::NextCodePoint(text, position)));
}

}  // namespace

void Tokenizer::ConsumeWhitespace() {
    // NextCodePoint moves `length` past the character it reads, so it must restart at 0 once the
    // view has been shortened.
    for (std::size_t length = 0; !remaining.empty() && Base::IsWhiteSpace(Base::NextCodePoint(remaining, length));
         length = 0)
        Advance(length);
}

bool Tokenizer::Consume(std::string_view token) {
    ConsumeWhitespace();
    // `if` does not match `iffy`, as a word character follows it. A token that ends in a symbol,
    // such as `{`, needs no such boundary.
    if (!remaining.starts_with(token) ||
        (IsWordCharacterAt(token, token.size() - 1) && IsWordCharacterAt(remaining, token.size())))
        return false;
    Advance(token.size());
    return true;
}

bool Tokenizer::Consume(Tokens tokens) {
    // The copy takes the place of this cursor only after every token has matched, so a failure
    // leaves even the white space unread.
    Tokenizer ahead = *this;
    if (!std::ranges::all_of(tokens, [&](std::string_view token) { return ahead.Consume(token); }))
        return false;
    *this = ahead;
    return true;
}

std::string_view Tokenizer::Advance(std::size_t count) {
    // substr stops at the end of the text, so the size of what it returns, not `count`, is safe to
    // remove.
    const std::string_view passed = remaining.substr(0, count);
    remaining.remove_prefix(passed.size());
    return passed;
}

bool Tokenizer::IsDone() {
    ConsumeWhitespace();
    return remaining.empty();
}

}  // namespace Zarel::Util::VKX::Parser
