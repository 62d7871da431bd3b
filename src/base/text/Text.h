#pragma once

#include "base/Bytes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Helpers that know ASCII only and pass every other byte through. Unicode.h has those that know more.
namespace Base {

constexpr bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IsAsciiControl(char c) {
    return static_cast<unsigned char>(c) < ' ' || c == 0x7F;
}
constexpr bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr char ToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char ToUpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

inline constexpr std::string_view AsciiSpaces = " \t\n\v\f\r";

/// The results are views into `text`.
std::string_view Trim(std::string_view text, std::string_view characters = AsciiSpaces);
std::string_view TrimStart(std::string_view text, std::string_view characters = AsciiSpaces);
std::string_view TrimEnd(std::string_view text, std::string_view characters = AsciiSpaces);

inline bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != text.npos;
}

enum class EmptyPieces { Keep, Drop };

/// "a,,b" has three pieces and the empty text has one, unless empty pieces are dropped.
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               EmptyPieces empty = EmptyPieces::Keep);

/// Joins the text that `toText` makes of each item.
template <class Range, class ToText>
std::string Join(Range&& items, std::string_view separator, ToText toText) {
    std::string joined;
    std::string_view gap;
    for (auto&& item : items) {
        joined += gap;
        joined += toText(item);
        gap = separator;
    }
    return joined;
}

template <class Range>
std::string Join(Range&& texts, std::string_view separator) {
    return Join(texts, separator, [](std::string_view text) { return text; });
}

/// Replaces every occurrence, from left to right.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

enum class LetterCase { Lower, Upper };

/// Two digits to a byte.
std::string ToHex(ByteView bytes, LetterCase letters = LetterCase::Lower);
std::optional<Bytes> TryParseHex(std::string_view digits);

/// Writes every byte but letters, digits, "-_.~" and those of `keep` as %XX.
std::string UrlEscape(std::string_view text, std::string_view keep = {});
/// Turns each %XX into its byte. Anything else stays, a stray % or + too.
std::string UrlUnescape(std::string_view text);

}  // namespace Base
