/*
 * Reads a text by recursive descent with one cursor, `position`, that only moves forward. Parse
 * starts ReadObject, which calls ReadValue for each member, and ReadValue calls back into
 * ReadObject and ReadArray for nested containers. NextToken skips white space and leaves the
 * cursor on the character it gives, so a caller can choose by it before consuming it. A failure is
 * logged and then thrown as Failure, past all open containers, to Parse.
 */
#include "foundation/json/JSONParser.h"

#include "base/Limits.h"
#include "base/text/Numbers.h"
#include "base/text/Text.h"
#include "base/text/Unicode.h"
#include "base/text/Utf.h"
#include "foundation/json/JSONEscapes.h"
#include "foundation/json/JSONLogger.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace Zarel::Util {
namespace {

constexpr bool IsAscii(char c) {
    // Where char is signed, the byte 0xC3 is -61 and would pass for ASCII without the cast.
    return static_cast<unsigned char>(c) < 0x80;
}

constexpr bool IsDelimiter(char c) {
    return c == ',' || c == ']' || c == '}';
}

constexpr bool MarksReal(char c) {
    return c == '.' || c == 'e' || c == 'E' || c == 'I' || c == 'N';
}

template <class Value, class Number>
std::optional<Value> NumberAs(std::string_view token) {
    if (const std::optional<Number> number = Base::TryParse<Number>(token))
        return Value(*number);
    return std::nullopt;
}

template <class Value>
std::optional<Value> NumberFrom(std::string_view token) {
    // The spelling picks the type: "1e3" is read as a double, "-12" as signed and "12" as
    // unsigned, so plain integers never lose digits in a double.
    if (std::ranges::any_of(token, MarksReal))
        return NumberAs<Value, double>(token);
    return token.starts_with('-') ? NumberAs<Value, std::int64_t>(token) : NumberAs<Value, std::uint64_t>(token);
}

}  // namespace

template <class Tree>
auto JSONParser<Tree>::Parse() -> std::optional<Object> {
    try {
        return ReadObject(1);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

template <class Tree>
auto JSONParser<Tree>::ReadValue(int depth) -> Value {
    switch (const char first = NextToken()) {
    case '"': return ReadString("string value");
    case '{': return tree.Wrap(ReadObject(depth + 1));
    case '[': return tree.Wrap(ReadArray(depth + 1));
    case 't': return ReadWord("true", true);
    case 'f': return ReadWord("false", false);
    case 'n': return ReadWord("null", Value());
    case ']': Fail("valid array", position);
    default:
        if (!Base::IsAsciiDigit(first) && first != '-' && first != 'I' && first != 'N')
            Fail("beginning of value", position);
        return ReadNumber();
    }
}

template <class Tree>
auto JSONParser<Tree>::ReadObject(int depth) -> Object {
    // Checked before any member is read, so the text cannot drive the recursion deeper than the
    // limit.
    if (depth > Base::MaxNestingDepth)
        Fail("valid object", position);
    Expect('{');
    // An index, because nested reads may reallocate the vector. In {"a":1,"b":{"c":2}} the inner
    // object starts at 1, puts c there and trims back to 1 before b is pushed, so the outer object
    // finds just a and b from 0 on.
    const std::size_t first = waitingEntries.size();
    // Trying the brace before each member covers both {} and a trailing comma.
    while (!Accept('}')) {
        std::string key = ReadString("key string");
        Expect(':');
        Value value = ReadValue(depth);
        waitingEntries.emplace_back(std::move(key), std::move(value));
        if (!ReadSeparator('}'))
            break;
    }
    // Entries are stored in reading order, so the last of several equal keys gives the value.
    Object object = Tree::MakeObject(std::span(waitingEntries).subspan(first));
    waitingEntries.resize(first);
    return object;
}

template <class Tree>
auto JSONParser<Tree>::ReadArray(int depth) -> Array {
    if (depth > Base::MaxNestingDepth)
        Fail("valid array", position);
    Expect('[');
    const std::size_t first = waitingElements.size();
    while (!Accept(']')) {
        Value value = ReadValue(depth);
        waitingElements.push_back(std::move(value));
        if (!ReadSeparator(']'))
            break;
    }
    Array array = Tree::MakeArray(std::span(waitingElements).subspan(first));
    waitingElements.resize(first);
    return array;
}

/// Reads what follows a value: true for a comma, false for the end of its container.
template <class Tree>
bool JSONParser<Tree>::ReadSeparator(char closer) {
    const char found = NextToken();
    // The cursor is still on the wrong character, which picks the message: [1} logs "valid object"
    // and {"a":1] logs "valid array".
    if (found != ',' && found != closer)
        Fail(found == '}' ? "valid object" : found == ']' ? "valid array" : ", } ]", position);
    ++position;
    return found == ',';
}

template <class Tree>
auto JSONParser<Tree>::ReadWord(std::string_view word, Value value) -> Value {
    // Only the start is compared: in [truex] the word is accepted and ReadSeparator then fails on
    // the x.
    if (!text.substr(position).starts_with(word))
        Fail(word, position);
    position += word.size();
    return value;
}

template <class Tree>
auto JSONParser<Tree>::ReadNumber() -> Value {
    const std::size_t start = position;
    while (position < text.size() && IsAscii(text[position]) && text[position] > ' ' && !IsDelimiter(text[position]))
        ++position;
    std::optional<Value> number = NumberFrom<Value>(text.substr(start, position - start));

    // Whatever stands before the next delimiter counts as part of the number, and around a number only ASCII white
    // space is allowed.
    while (position < text.size() && Base::IsAsciiSpace(text[position]))
        ++position;
    // In [1 2] the token is 1, but the 2 after the space is no delimiter, so the number is
    // refused. The end of the text passes here and is caught by the next NextToken.
    if (!number || (position < text.size() && !IsDelimiter(text[position])))
        Fail("valid number", start);
    return std::move(*number);
}

template <class Tree>
std::string JSONParser<Tree>::ReadString(std::string_view role) {
    const std::size_t start = position;
    std::string result;
    if (!ReadQuoted(result))
        Fail(role, start);
    return result;
}

template <class Tree>
bool JSONParser<Tree>::ReadQuoted(std::string& result) {
    if (text[position] != '"' || position + 1 == text.size()) {
        Report("\"", position);
        return false;
    }
    for (++position;;) {
        std::size_t end = position;
        bool ascii = true;
        for (; end < text.size() && text[end] != '"' && text[end] != '\\'; ++end)
            ascii &= IsAscii(text[end]);
        // A run ends at a quote or backslash, and neither byte occurs inside a longer UTF-8
        // sequence, so no character is split. Pure ASCII skips the repair.
        const std::string_view run = text.substr(position, end - position);
        if (ascii)
            result += run;
        else
            result += Base::RepairUtf8(run);
        position = end;

        if (position == text.size()) {
            Report("\"", position);
            return false;
        }
        if (text[position] == '"') {
            ++position;
            return true;
        }
        if (!ReadEscape(result))
            return false;
    }
}

template <class Tree>
bool JSONParser<Tree>::ReadEscape(std::string& result) {
    if (position + 1 == text.size()) {
        Report("valid escape sequence", position);
        return false;
    }
    const char letter = text[position + 1];
    if (letter != 'u') {
        if (const std::size_t index = JSONEscapes::Letters.find(letter); index != std::string_view::npos)
            result += JSONEscapes::Characters[index];
        else if (letter == '/')
            result += letter;
        // Steps over a whole code point, since the character after the backslash may take several
        // bytes. An unknown letter adds nothing to the result.
        Base::NextCodePoint(text, ++position);
        return true;
    }

    // Escapes in a row are converted together, since two of them may be halves of one character.
    std::u16string units;
    while (const auto unit = ReadUnicodeEscape())
        units += *unit;
    if (units.empty())
        Report("valid unicode escape sequence", position);
    result += Base::ToUtf8(units);
    return !units.empty();
}

template <class Tree>
std::optional<char16_t> JSONParser<Tree>::ReadUnicodeEscape() {
    constexpr std::size_t Length = 6;
    const std::string_view escape = text.substr(position, Length);
    std::uint16_t unit = 0;
    if (escape.size() < Length || !escape.starts_with("\\u") ||
        std::from_chars(escape.data() + 2, escape.data() + Length, unit, 16).ptr != escape.data() + Length)
        return std::nullopt;
    position += Length;
    return static_cast<char16_t>(unit);
}

template <class Tree>
void JSONParser<Tree>::SkipWhiteSpace() {
    while (position < text.size()) {
        // A trial cursor, so that `position` stays on the first character that is not white space.
        std::size_t next = position;
        const bool space = IsAscii(text[next]) ? Base::IsAsciiSpace(text[next++])
                                               : Base::IsWhiteSpace(Base::NextCodePoint(text, next));
        if (!space)
            return;
        position = next;
    }
}

/// Moves to the next character that is not white space, and gives it.
template <class Tree>
char JSONParser<Tree>::NextToken() {
    SkipWhiteSpace();
    if (position == text.size()) {
        JSONLogger::Error("Unexpected end of string");
        throw Failure();
    }
    return text[position];
}

template <class Tree>
bool JSONParser<Tree>::Accept(char token) {
    if (NextToken() != token)
        return false;
    ++position;
    return true;
}

template <class Tree>
void JSONParser<Tree>::Expect(char token) {
    if (!Accept(token))
        Fail({&token, 1}, position);
}

template <class Tree>
void JSONParser<Tree>::Report(std::string_view expected, std::size_t at) const {
    // Positions are given in UTF-16 units, not bytes: in {"é":x the x is at byte 6 and is reported
    // at 5.
    JSONLogger::Error(
        fmt::format("Invalid json string, expecting {} at {}", expected, Base::Utf16Length(text.substr(0, at))));
}

template <class Tree>
void JSONParser<Tree>::Fail(std::string_view expected, std::size_t at) const {
    Report(expected, at);
    throw Failure();
}

// The member definitions are visible only here, so another tree type needs its own line here to
// link.
template class JSONParser<JSONTree>;
template class JSONParser<VariantTree>;

}  // namespace Zarel::Util
