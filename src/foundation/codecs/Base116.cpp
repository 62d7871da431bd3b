#include "foundation/codecs/Base116.h"

#include "base/Errors.h"
#include "base/text/Utf.h"
#include "foundation/codecs/DigitGroup.h"

#include <fmt/core.h>

#include <algorithm>

namespace Zarel::Util::Base116 {
namespace {

constexpr DigitGroup Group{.ByteCount = 6, .FirstDigit = 11, .LastDigit = '~'};

[[noreturn]] void RaiseInvalidCharacter(std::string_view text, std::size_t index) {
    std::size_t end = index;
    const char32_t code = Base::NextCodePoint(text, end);
    std::string character;
    Base::AppendUtf8(character, code);
    throw Base::FormatError(
        fmt::format("Invalid character {}('{}') at index {}", std::uint32_t{code}, character, index));
}

void DecodeGroup(std::string_view digits, Base::Bytes& output) {
    if (digits.size() == 1)
        throw Base::FormatError("The final Base116 block must contain more than one character.");
    const std::uint64_t value = Group.ValueOf(digits);
    if (value > Group.MaxValue())
        throw Base::FormatError(
            fmt::format(R"(String contains invalid sequence: "{:~<7}", corresponding to {} which is larger than {})",
                        digits, value, Group.MaxValue()));
    Group.DecodeValue(value, digits.size() - 1, output);
}

}  // namespace

std::string Encode(Base::ByteView data, std::size_t outputOffset) {
    std::string text(outputOffset + Group.EncodedLength(data.size()), '\0');
    for (auto rest = std::span(text).subspan(outputOffset); !data.empty();) {
        const Base::ByteView group = data.first(std::min(data.size(), Group.ByteCount));
        rest = rest.subspan(Group.EncodeValue(group, rest));
        data = data.subspan(group.size());
    }
    return text;
}

Base::Bytes Decode(std::string_view text, std::size_t start) {
    if (start > text.size())
        throw Base::RangeError("The Base116 text ends before the given start.");
    for (std::size_t index = start; index < text.size(); ++index) {
        if (!Group.IsDigit(text[index]))
            RaiseInvalidCharacter(text, index);
    }

    Base::Bytes bytes;
    bytes.reserve((text.size() - start) * Group.ByteCount / Group.DigitCount());
    for (std::size_t index = start; index < text.size(); index += Group.DigitCount())
        DecodeGroup(text.substr(index, Group.DigitCount()), bytes);
    return bytes;
}

}  // namespace Zarel::Util::Base116
