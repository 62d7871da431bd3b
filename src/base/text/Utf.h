#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// No conversion fails: malformed UTF-8 and unpaired surrogates become the replacement character.
namespace Base {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

/// Decodes the character at `position`, which must lie inside `text`, and moves `position` past it.
char32_t NextCodePoint(std::string_view text, std::size_t& position);
void AppendUtf8(std::string& text, char32_t codePoint);

std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);

/// The size that ToUtf16 would give.
std::size_t Utf16Length(std::string_view text);

/// At most `count` code points from the start of `text`.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

bool IsValidUtf8(std::string_view text);
/// Makes text of bytes that came from outside.
std::string RepairUtf8(std::string_view text);

}  // namespace Base
