#include "base/text/DecimalDigits.h"

#include "base/text/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>

namespace Base {

DecimalDigits::DecimalDigits(std::uint64_t magnitude, bool isNegative)
    : digits(std::to_string(magnitude)), point(static_cast<int>(digits.size())), negative(isNegative) {
    Normalize();
}

DecimalDigits::DecimalDigits(double value, int significantDigits) : negative(value < 0) {
    const std::string scientific = fmt::format("{:.{}e}", std::abs(value), significantDigits - 1);
    const std::size_t exponentMark = scientific.find('e');
    digits = scientific.substr(0, exponentMark);
    std::erase(digits, '.');
    point = std::stoi(scientific.substr(exponentMark + 1)) + 1;
    Normalize();
}

void DecimalDigits::RoundToSignificant(int count) {
    if (count >= std::ssize(digits))
        return;
    const bool up = DigitAt(count) >= '5';
    digits.resize(static_cast<std::size_t>(std::max(count, 0)));
    if (up) {
        digits.resize(TrimEnd(digits, "9").size());
        if (digits.empty()) {
            digits.push_back('0');
            ++point;
        }
        ++digits.back();
    }
    Normalize();
}

void DecimalDigits::MultiplyByPowerOfTen(int power) {
    if (!digits.empty())
        point += power;
}

std::string DecimalDigits::Whole(int fewestDigits, bool grouped) const {
    std::string text;
    for (int left = std::max(point, fewestDigits); left > 0; --left) {
        if (grouped && left % 3 == 0 && !text.empty())
            text += ',';
        text += DigitAt(point - left);
    }
    return text;
}

std::string DecimalDigits::Fraction(int fewestDigits) const {
    const int count = std::max(static_cast<int>(digits.size()) - point, fewestDigits);
    std::string text = count > 0 ? "." : "";
    for (int i = 0; i < count; ++i)
        text += DigitAt(point + i);
    return text;
}

char DecimalDigits::DigitAt(int index) const {
    return index >= 0 && index < std::ssize(digits) ? digits[static_cast<std::size_t>(index)] : '0';
}

void DecimalDigits::Normalize() {
    digits.resize(TrimEnd(digits, "0").size());
    if (digits.empty())
        point = 0;
}

}  // namespace Base
