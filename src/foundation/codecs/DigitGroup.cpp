#include "foundation/codecs/DigitGroup.h"

#include "base/io/Endian.h"

namespace Zarel::Util {

std::size_t DigitGroup::EncodeValue(Base::ByteView bytes, std::span<char> output) const {
    std::uint64_t value = Base::LoadUnsigned(bytes, Base::Endian::Big) << 8 * (ByteCount - bytes.size());
    for (std::size_t place = DigitCount(); place-- > 0; value /= Radix()) {
        if (place <= bytes.size())
            output[place] = static_cast<char>(FirstDigit + static_cast<int>(value % Radix()));
    }
    return bytes.size() + 1;
}

std::uint64_t DigitGroup::ValueOf(std::string_view digits) const {
    std::uint64_t value = 0;
    for (std::size_t place = 0; place < DigitCount(); ++place) {
        const char digit = place < digits.size() ? digits[place] : LastDigit;
        value = value * Radix() + static_cast<std::uint64_t>(digit - FirstDigit);
    }
    return value;
}

void DigitGroup::DecodeValue(std::uint64_t value, std::size_t count, Base::Bytes& output) const {
    for (std::size_t place = 1; place <= count; ++place)
        output.push_back(static_cast<std::uint8_t>(value >> 8 * (ByteCount - place)));
}

}  // namespace Zarel::Util
