/*
 * Converts colours to text and back. Parse hands text after a `#` to ParseHex and looks up
 * anything else by exact name; both return nothing for what they cannot read. ToHex writes all
 * four channels, rounded to 255 steps.
 */
#include "engine/core/Color.h"

#include "engine/core/Math.h"

#include <fmt/core.h>

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace Motor {
namespace {

constexpr std::pair<std::string_view, Color> NamedColors[] = {
    {"clear", Color::Clear}, {"black", Color::Black},     {"gray", Color::Gray}, {"white", Color::White},
    {"red", Color::Red},     {"green", Color::Green},     {"blue", Color::Blue}, {"yellow", Color::Yellow},
    {"cyan", Color::Cyan},   {"magenta", Color::Magenta},
};

std::optional<Color> ParseHex(std::string_view digits) {
    // Up to four digits mean one per channel, more mean two. Lengths such as 0, 5 or 7 then match
    // neither three nor four channels.
    const std::size_t width = digits.size() <= 4 ? 1 : 2;
    if (digits.size() != 3 * width && digits.size() != 4 * width)
        return std::nullopt;

    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i < digits.size() / width; ++i) {
        const char* first = digits.data() + i * width;
        unsigned level = 0;
        // The end is compared because parsing "1g" succeeds but stops after the 1.
        if (std::from_chars(first, first + width, level, 16).ptr != first + width)
            return std::nullopt;
        channels[i] = static_cast<float>(level) / (width == 1 ? 15 : 255);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

long ToByte(float channel) {
    // `lround` has no defined result for NaN, so that becomes 0. A channel of 0.5 gives 127.5 and
    // rounds to 128.
    return std::isnan(channel) ? 0 : std::lround(Clamp01(channel) * 255);
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#'))
        return ParseHex(text.substr(1));
    for (const auto& [name, color] : NamedColors)
        if (name == text)
            return color;
    return std::nullopt;
}

std::string Color::ToHex() const {
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", ToByte(R), ToByte(G), ToByte(B), ToByte(A));
}

}  // namespace Motor
