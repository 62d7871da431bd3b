#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

// Conversions and arithmetic that are defined for every input.
namespace Base {

/// The nearest whole number; 2.5 gives 2 and 3.5 gives 4.
double RoundHalfToEven(double value);

[[noreturn]] void ThrowDoesNotFit(double value);

/// Drops the fraction. None for NaN and for what T cannot hold.
template <std::integral T = int>
constexpr std::optional<T> TryTruncate(double value) {
    // Both bounds are zero or a power of two, so they are exact, which T's largest value need not be.
    constexpr auto Lowest = static_cast<double>(std::numeric_limits<T>::min());
    constexpr auto Beyond = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2;
    if (value - Lowest > -1 && value < Beyond)
        return static_cast<T>(value);
    return std::nullopt;
}

/// Rounds halves to even. None for NaN and for what T cannot hold.
template <std::integral T = int>
std::optional<T> TryRound(double value) {
    return TryTruncate<T>(RoundHalfToEven(value));
}

/// As TryTruncate, raising RangeError.
template <std::integral T = int>
T Truncate(double value) {
    if (const auto whole = TryTruncate<T>(value))
        return *whole;
    ThrowDoesNotFit(value);
}

/// As TryRound, raising RangeError.
template <std::integral T = int>
T Round(double value) {
    return Truncate<T>(RoundHalfToEven(value));
}

/// Drops the fraction and stops at the ends of T's range. NaN gives 0.
template <std::integral T = int>
constexpr T TruncateSaturating(double value) {
    if (const auto whole = TryTruncate<T>(value))
        return *whole;
    return value > 0 ? std::numeric_limits<T>::max() : value < 0 ? std::numeric_limits<T>::min() : T{0};
}

/// Rounds halves to even and stops at the ends of T's range. NaN gives 0.
template <std::integral T = int>
T RoundSaturating(double value) {
    return TruncateSaturating<T>(RoundHalfToEven(value));
}

/// Converts between integer types, raising RangeError if the value would change.
template <std::integral T, std::integral From>
constexpr T Narrow(From value) {
    if (!std::in_range<T>(value))
        ThrowDoesNotFit(static_cast<double>(value));
    return static_cast<T>(value);
}

template <std::integral T>
constexpr T WrappingAdd(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

template <std::integral T>
constexpr T WrappingSubtract(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

template <std::integral T>
constexpr T WrappingMultiply(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

}  // namespace Base
