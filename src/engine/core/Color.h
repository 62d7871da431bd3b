#pragma once

#include "base/reflection/Forward.h"

#include <optional>
#include <string>
#include <string_view>

namespace Motor {

/// Red, green, blue and opacity from 0 to 1, not premultiplied. Arithmetic works on all four.
struct Color {
    static void Describe(Base::TypeBuilder<Color>& type);

    float R = 0;
    float G = 0;
    float B = 0;
    float A = 1;

    static const Color Clear, Black, Gray, White, Red, Green, Blue, Yellow, Cyan, Magenta;

    /// Reads "#rgb", "#rgba", "#rrggbb", "#rrggbbaa", or the name of one of the colours above in lower case.
    static std::optional<Color> Parse(std::string_view text);

    /// "#rrggbbaa".
    std::string ToHex() const;

    constexpr Color WithAlpha(float alpha) const { return {R, G, B, alpha}; }

    constexpr Color operator+(Color other) const { return {R + other.R, G + other.G, B + other.B, A + other.A}; }
    constexpr Color operator-(Color other) const { return {R - other.R, G - other.G, B - other.B, A - other.A}; }
    constexpr Color operator*(Color other) const { return {R * other.R, G * other.G, B * other.B, A * other.A}; }
    constexpr Color operator*(float factor) const { return {R * factor, G * factor, B * factor, A * factor}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::Clear{0, 0, 0, 0};
inline constexpr Color Color::Black{0, 0, 0};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::White{1, 1, 1};
inline constexpr Color Color::Red{1, 0, 0};
inline constexpr Color Color::Green{0, 1, 0};
inline constexpr Color Color::Blue{0, 0, 1};
inline constexpr Color Color::Yellow{1, 1, 0};
inline constexpr Color Color::Cyan{0, 1, 1};
inline constexpr Color Color::Magenta{1, 0, 1};

}  // namespace Motor
