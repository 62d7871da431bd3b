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
    return static_cast<unsigned char>(c) < 0x80;
}

constexpr bool IsDelimiter(char c) {
    return c == ',' || c == ']' || c == '}';
}

constexpr bool MarksReal(char c) {
    return c == '.' || c == 'e' || c == 'E' || c == 'I' || c == 'N';
}

template <class Number>
std::optional<JSONValue> NumberAs(std::string_view token) {
    return Base::TryParse<Number>(token);
}

std::optional<JSONValue> NumberFrom(std::string_view token) {
    if (std::ranges::any_of(token, MarksReal))
        return NumberAs<double>(token);
    return token.starts_with('-') ? NumberAs<std::int64_t>(token) : NumberAs<std::uint64_t>(token);
}

}  // namespace

std::optional<JSONObject> JSONParser::Parse() {
    try {
        return ReadObject(1);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

JSONValue JSONParser::ReadValue(int depth) {
    switch (const char first = NextToken()) {
    case '"': return ReadString("string value");
    case '{': return ReadObject(depth + 1);
    case '[': return ReadArray(depth + 1);
    case 't': return ReadWord("true", true);
    case 'f': return ReadWord("false", false);
    case 'n': return ReadWord("null", JSONValue());
    case ']': Fail("valid array", position);
    default:
        if (!Base::IsAsciiDigit(first) && first != '-' && first != 'I' && first != 'N')
            Fail("beginning of value", position);
        return ReadNumber();
    }
}

JSONObject JSONParser::ReadObject(int depth) {
    if (depth > Base::MaxNestingDepth)
        Fail("valid object", position);
    Expect('{');
    JSONObject object;
    while (!Accept('}')) {
        std::string key = ReadString("key string");
        Expect(':');
        object.Add(std::move(key), ReadValue(depth));
        if (!ReadSeparator('}'))
            break;
    }
    return object;
}

JSONArray JSONParser::ReadArray(int depth) {
    if (depth > Base::MaxNestingDepth)
        Fail("valid array", position);
    Expect('[');
    JSONArray array;
    while (!Accept(']')) {
        array.Add(ReadValue(depth));
        if (!ReadSeparator(']'))
            break;
    }
    return array;
}

/// Reads what follows a value: true for a comma, false for the end of its container.
bool JSONParser::ReadSeparator(char closer) {
    const char found = NextToken();
    if (found != ',' && found != closer)
        Fail(found == '}' ? "valid object" : found == ']' ? "valid array" : ", } ]", position);
    ++position;
    return found == ',';
}

JSONValue JSONParser::ReadWord(std::string_view word, JSONValue value) {
    if (!text.substr(position).starts_with(word))
        Fail(word, position);
    position += word.size();
    return value;
}

JSONValue JSONParser::ReadNumber() {
    const std::size_t start = position;
    while (position < text.size() && IsAscii(text[position]) && text[position] > ' ' && !IsDelimiter(text[position]))
        ++position;
    std::optional<JSONValue> number = NumberFrom(text.substr(start, position - start));

    // Whatever stands before the next delimiter counts as part of the number, and around a number only ASCII white
    // space is allowed.
    while (position < text.size() && Base::IsAsciiSpace(text[position]))
        ++position;
    if (!number || (position < text.size() && !IsDelimiter(text[position])))
        Fail("valid number", start);
    return std::move(*number);
}

std::string JSONParser::ReadString(std::string_view role) {
    const std::size_t start = position;
    std::string result;
    if (!ReadQuoted(result))
        Fail(role, start);
    return result;
}

bool JSONParser::ReadQuoted(std::string& result) {
    if (text[position] != '"' || position + 1 == text.size()) {
        Report("\"", position);
        return false;
    }
    for (++position;;) {
        std::size_t end = position;
        bool ascii = true;
        for (; end < text.size() && text[end] != '"' && text[end] != '\\'; ++end)
            ascii &= IsAscii(text[end]);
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

bool JSONParser::ReadEscape(std::string& result) {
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

std::optional<char16_t> JSONParser::ReadUnicodeEscape() {
    constexpr std::size_t Length = 6;
    const std::string_view escape = text.substr(position, Length);
    std::uint16_t unit = 0;
    if (escape.size() < Length || !escape.starts_with("\\u") ||
        std::from_chars(escape.data() + 2, escape.data() + Length, unit, 16).ptr != escape.data() + Length)
        return std::nullopt;
    position += Length;
    return static_cast<char16_t>(unit);
}

void JSONParser::SkipWhiteSpace() {
    while (position < text.size()) {
        std::size_t next = position;
        const bool space = IsAscii(text[next]) ? Base::IsAsciiSpace(text[next++])
                                               : Base::IsWhiteSpace(Base::NextCodePoint(text, next));
        if (!space)
            return;
        position = next;
    }
}

/// Moves to the next character that is not white space, and gives it.
char JSONParser::NextToken() {
    SkipWhiteSpace();
    if (position == text.size()) {
        JSONLogger::Error("Unexpected end of string");
        throw Failure();
    }
    return text[position];
}

bool JSONParser::Accept(char token) {
    if (NextToken() != token)
        return false;
    ++position;
    return true;
}

void JSONParser::Expect(char token) {
    if (!Accept(token))
        Fail({&token, 1}, position);
}

void JSONParser::Report(std::string_view expected, std::size_t at) const {
    JSONLogger::Error(
        fmt::format("Invalid json string, expecting {} at {}", expected, Base::Utf16Length(text.substr(0, at))));
}

void JSONParser::Fail(std::string_view expected, std::size_t at) const {
    Report(expected, at);
    throw Failure();
}

}  // namespace Zarel::Util
