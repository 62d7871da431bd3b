#pragma once

#include <cstdint>
#include <string>

namespace Base {

/// A finite number as decimal digits, on its way to text. Rounding here rather than in binary is what prints 2.675
/// as 2.68. All rounding takes halves away from zero.
class DecimalDigits {
public:
    DecimalDigits(std::uint64_t magnitude, bool isNegative);
    DecimalDigits(double value, int significantDigits);

    void RoundToSignificant(int count);
    void RoundToDecimals(int count) { RoundToSignificant(point + count); }
    void MultiplyByPowerOfTen(int power);

    /// "-" or nothing. Zero has no sign.
    std::string Sign() const { return negative && !digits.empty() ? "-" : ""; }
    /// The power of ten of the first digit; 0 for zero.
    int Exponent() const { return digits.empty() ? 0 : point - 1; }
    /// The digits before the point, padded with zeros in front, with commas between thousands if `grouped`.
    std::string Whole(int fewestDigits, bool grouped = false) const;
    /// The point and the digits after it, padded with zeros behind; nothing if there are no digits.
    std::string Fraction(int fewestDigits) const;

private:
    char DigitAt(int index) const;
    void Normalize();

    std::string digits;  ///< Without zeros at either end.
    int point = 0;       ///< The value is 0.digits times ten to this power.
    bool negative = false;
};

}  // namespace Base
