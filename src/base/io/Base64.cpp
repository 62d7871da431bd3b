#include "base/io/Base64.h"

#include "base/Errors.h"
#include "base/text/Text.h"

namespace Base {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string ToBase64(ByteView bytes) {
    std::string text;
    std::uint32_t bits = 0;
    int held = 0;
    for (const std::uint8_t byte : bytes) {
        bits = bits << 8 | byte;
        for (held += 8; held >= 6; held -= 6)
            text += Alphabet[bits >> (held - 6) & 0x3F];
    }
    if (held > 0)
        text += Alphabet[bits << (6 - held) & 0x3F];
    return text.append((4 - text.size() % 4) % 4, '=');
}

Bytes FromBase64(std::string_view text) {
    std::string padded(text);
    std::erase_if(padded, IsAsciiSpace);
    const std::string_view symbols = TrimEnd(padded, "=");
    if (padded.size() % 4 != 0 || padded.size() - symbols.size() > 2)
        throw FormatError("The Base64 text has the wrong length");

    Bytes bytes;
    std::uint32_t bits = 0;
    int held = 0;
    for (const char symbol : symbols) {
        const std::size_t value = Alphabet.find(symbol);
        if (value == Alphabet.npos)
            throw FormatError("The Base64 text holds a foreign character");
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        for (held += 6; held >= 8; held -= 8)
            bytes.push_back(static_cast<std::uint8_t>(bits >> (held - 8)));
    }
    return bytes;
}

}  // namespace Base
