#include "base/text/Text.h"

#include "base/Errors.h"

#include <algorithm>
#include <charconv>

namespace Base {
namespace {

constexpr auto Lowered = [](char c) { return ToLowerAscii(c); };

void AppendHex(std::string& text, std::uint8_t byte, LetterCase letters) {
    const std::string_view digits = letters == LetterCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    text += digits[byte >> 4];
    text += digits[byte & 0xF];
}

std::optional<std::uint8_t> LeadingHexByte(std::string_view text) {
    std::uint8_t byte = 0;
    if (text.size() < 2 || std::from_chars(text.data(), text.data() + 2, byte, 16).ptr != text.data() + 2)
        return std::nullopt;
    return byte;
}

}  // namespace

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), Lowered);
    return lower;
}

std::string ToUpperAscii(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), [](char c) { return ToUpperAscii(c); });
    return upper;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lowered, Lowered);
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string_view TrimStart(std::string_view text, std::string_view characters) {
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    const std::size_t last = text.find_last_not_of(characters);
    return text.substr(0, last == text.npos ? 0 : last + 1);
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    if (separator.empty())
        throw ArgumentError("The text to look for is empty");
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start || empty == EmptyPieces::Keep)
            pieces.emplace_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return pieces;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    return Join(Split(text, from), to);
}

std::string ToHex(ByteView bytes, LetterCase letters) {
    std::string text;
    for (const std::uint8_t byte : bytes)
        AppendHex(text, byte, letters);
    return text;
}

std::optional<Bytes> TryParseHex(std::string_view digits) {
    Bytes bytes;
    for (; !digits.empty(); digits.remove_prefix(2)) {
        const auto byte = LeadingHexByte(digits);
        if (!byte)
            return std::nullopt;
        bytes.push_back(*byte);
    }
    return bytes;
}

std::string UrlEscape(std::string_view text, std::string_view keep) {
    std::string escaped;
    for (const char c : text) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || Contains("-_.~", {&c, 1}) || Contains(keep, {&c, 1})) {
            escaped += c;
        } else {
            escaped += '%';
            AppendHex(escaped, static_cast<std::uint8_t>(c), LetterCase::Upper);
        }
    }
    return escaped;
}

std::string UrlUnescape(std::string_view text) {
    std::string plain;
    while (!text.empty()) {
        const auto byte = text.front() == '%' ? LeadingHexByte(text.substr(1)) : std::nullopt;
        plain += byte ? static_cast<char>(*byte) : text.front();
        text.remove_prefix(byte ? 3 : 1);
    }
    return plain;
}

}  // namespace Base
