#include "foundation/codecs/Ascii85.h"

#include "base/Errors.h"
#include "base/text/Utf.h"
#include "foundation/codecs/DigitGroup.h"

#include <fmt/core.h>

#include <algorithm>

namespace Zarel::Util::Ascii85 {
namespace {

constexpr DigitGroup Group{.ByteCount = 4, .FirstDigit = '!', .LastDigit = 'u'};
constexpr char ZeroGroup = 'z';

bool IsZeroGroup(Base::ByteView bytes) {
    return bytes.size() == Group.ByteCount && std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte == 0; });
}

/// Checks every character on the way.
std::size_t DecodedLength(std::string_view text) {
    std::size_t digits = 0;
    std::size_t zeroGroups = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (Group.IsDigit(text[index])) {
            ++digits;
        } else if (text[index] == ZeroGroup && digits % Group.DigitCount() == 0) {
            ++zeroGroups;
        } else {
            std::string character;
            Base::AppendUtf8(character, Base::NextCodePoint(text, index));
            throw Base::FormatError(fmt::format("Invalid character '{}' in Ascii85 block.", character));
        }
    }
    return zeroGroups * Group.ByteCount + digits * Group.ByteCount / Group.DigitCount();
}

void DecodeGroup(std::string_view digits, Base::Bytes& output) {
    if (digits.size() == 1)
        throw Base::FormatError("The final Ascii85 block must contain more than one character.");
    const std::uint64_t value = Group.ValueOf(digits);
    if (value > Group.MaxValue())
        throw Base::FormatError("The current group of characters decodes to a value greater than UInt32.MaxValue.");
    Group.DecodeValue(value, digits.size() - 1, output);
}

}  // namespace

std::string Encode(Base::ByteView bytes) {
    std::string text;
    text.resize(Encode(bytes, text, 0));
    return text;
}

std::size_t Encode(Base::ByteView bytes, std::string& output, std::size_t outputOffset) {
    const std::size_t needed = outputOffset + Group.EncodedLength(bytes.size());
    if (output.empty())
        output.resize(needed);
    if (output.size() < needed)
        throw Base::ArgumentError(
            fmt::format("output length insufficient (was: {}, but needed {})", output.size(), needed));

    std::size_t position = outputOffset;
    while (!bytes.empty()) {
        const Base::ByteView group = bytes.first(std::min(bytes.size(), Group.ByteCount));
        if (IsZeroGroup(group))
            output[position++] = ZeroGroup;
        else
            position += Group.EncodeValue(group, std::span(output).subspan(position));
        bytes = bytes.subspan(group.size());
    }
    return position;
}

Base::Bytes Decode(std::string_view encoded, std::size_t start) {
    if (start > encoded.size())
        throw Base::RangeError("The Ascii85 text ends before the given start.");
    encoded.remove_prefix(start);

    Base::Bytes bytes;
    bytes.reserve(DecodedLength(encoded));
    while (!encoded.empty()) {
        const bool zeros = encoded.front() == ZeroGroup;
        const std::string_view group = encoded.substr(0, zeros ? 1 : Group.DigitCount());
        if (zeros)
            Group.DecodeValue(0, Group.ByteCount, bytes);
        else
            DecodeGroup(group, bytes);
        encoded.remove_prefix(group.size());
    }
    return bytes;
}

}  // namespace Zarel::Util::Ascii85
