#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Motor {

struct PixelSize {
    int Width = 0;
    int Height = 0;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    std::size_t Area() const { return static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height); }
    bool operator==(const PixelSize&) const = default;
};

/// Whole pixels, counted from the top left.
struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    PixelSize Size() const { return {Width, Height}; }
    bool operator==(const PixelRect&) const = default;
};

/// The largest rectangle with the proportions of `content` that fits in the middle of `output`.
PixelRect Letterbox(PixelSize content, PixelSize output);

/// A colour whose red, green and blue are already multiplied by its alpha, in the byte order that cairo and the
/// graphics drivers prefer.
struct Pixel {
    std::uint8_t B = 0;
    std::uint8_t G = 0;
    std::uint8_t R = 0;
    std::uint8_t A = 0;

    /// From channels of 0 to 255 that are not yet multiplied.
    static constexpr Pixel Premultiplied(unsigned r, unsigned g, unsigned b, unsigned a) {
        const auto scaled = [a](unsigned channel) { return static_cast<std::uint8_t>((channel * a + 127) / 255); };
        return {scaled(b), scaled(g), scaled(r), static_cast<std::uint8_t>(a)};
    }

    bool operator==(const Pixel&) const = default;
};

/// Pixels in memory, row by row from the top.
struct Bitmap {
    PixelSize Size;
    std::vector<Pixel> Pixels;

    Bitmap() = default;
    explicit Bitmap(PixelSize size, Pixel fill = {}) : Size(size), Pixels(size.Area(), fill) {}

    Pixel& At(int x, int y) { return Pixels[static_cast<std::size_t>(y * Size.Width + x)]; }
    const Pixel& At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Size.Width + x)]; }
};

}  // namespace Motor
