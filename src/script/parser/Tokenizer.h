#pragma once

#include <initializer_list>
#include <string_view>

namespace Zarel::Util::VKX::Parser {

/// A cursor over a program's text, which must outlive it. White space may precede any token.
class Tokenizer {
public:
    using Tokens = std::initializer_list<std::string_view>;

    explicit Tokenizer(std::string_view text) : remaining(text) {}

    void ConsumeWhitespace();

    /// Moves past the token, or only past the white space. A keyword does not match the start of a longer word.
    bool Consume(std::string_view token);
    /// Moves past all of the tokens, or not at all.
    bool Consume(Tokens tokens);
    bool CanConsume(Tokens tokens) const { return Tokenizer(*this).Consume(tokens); }

    std::string_view GetRemaining() const { return remaining; }
    /// Moves past that many bytes, or to the end, and gives them.
    std::string_view Advance(std::size_t count);
    bool IsDone();

private:
    std::string_view remaining;
};

}  // namespace Zarel::Util::VKX::Parser
