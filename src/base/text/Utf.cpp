/*
 * Converts between UTF-8, UTF-16 and UTF-32 one code point at a time, using ICU's macros. All
 * reading of UTF-8 goes through Decode, whose negative result NextCodePoint turns into the
 * replacement character and IsValidUtf8 takes as its answer. All writing of UTF-8 ends in
 * AppendUtf8.
 */
#include "base/text/Utf.h"

#include <array>
#include <cstdint>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace Base {
namespace {

/// As NextCodePoint, but negative for a malformed sequence.
UChar32 Decode(std::string_view text, std::size_t& position) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    UChar32 codePoint = 0;
    // The macro moves `position` on by at least one byte even when the sequence is malformed, so
    // the loops built on this always end.
    U8_NEXT(bytes, position, text.size(), codePoint);
    return codePoint;
}

template <class Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
    for (std::size_t position = 0; position < text.size();)
        visit(NextCodePoint(text, position));
}

}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& position) {
    const UChar32 codePoint = Decode(text, position);
    return codePoint < 0 ? ReplacementCharacter : static_cast<char32_t>(codePoint);
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    // U8_APPEND_UNSAFE checks nothing, so surrogates and values beyond Unicode must be replaced
    // first.
    if (codePoint > 0x10FFFF || U_IS_SURROGATE(codePoint))
        codePoint = ReplacementCharacter;
    std::array<std::uint8_t, U8_MAX_LENGTH> bytes{};
    std::size_t size = 0;
    U8_APPEND_UNSAFE(bytes, size, codePoint);
    text.append(reinterpret_cast<const char*>(bytes.data()), size);
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    // Enough for any input: one to three bytes give one unit, and four bytes give two.
    units.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t codePoint) {
        if (U_IS_BMP(codePoint))
            units += static_cast<char16_t>(codePoint);
        else
            units += {U16_LEAD(codePoint), U16_TRAIL(codePoint)};
    });
    return units;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string codePoints;
    ForEachCodePoint(text, [&](char32_t codePoint) { codePoints += codePoint; });
    return codePoints;
}

std::string ToUtf8(std::u16string_view text) {
    std::string bytes;
    for (std::size_t position = 0; position < text.size();) {
        UChar32 codePoint = 0;
        // Joins a surrogate pair into one code point. An unpaired surrogate comes out as it is,
        // and AppendUtf8 replaces it.
        U16_NEXT(text, position, text.size(), codePoint);
        AppendUtf8(bytes, static_cast<char32_t>(codePoint));
    }
    return bytes;
}

std::string ToUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t codePoint : text)
        AppendUtf8(bytes, codePoint);
    return bytes;
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t length = 0;
    ForEachCodePoint(text, [&](char32_t codePoint) { length += U_IS_BMP(codePoint) ? 1u : 2u; });
    return length;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    // Steps over whole sequences, so the cut never splits a character: one character of "é" is two
    // bytes. A malformed sequence counts as one.
    for (; count > 0 && end < text.size(); --count)
        NextCodePoint(text, end);
    return text.substr(0, end);
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t position = 0; position < text.size();)
        if (Decode(text, position) < 0)
            return false;
    return true;
}

std::string RepairUtf8(std::string_view text) {
    // Only malformed text takes the way through UTF-32, where the replacement characters are put
    // in.
    return IsValidUtf8(text) ? std::string(text) : ToUtf8(ToUtf32(text));
}

}  // namespace Base
