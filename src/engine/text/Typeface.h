#pragma once

#include "base/Bytes.h"
#include "engine/graphics/backend/Pixels.h"

#include <memory>
#include <string_view>

namespace Motor {

/// One font file: it shapes text and rasterises glyphs. Lengths are in ems, y upwards.
class Typeface {
public:
    struct Glyph {
        std::uint32_t Index;
        char32_t Character;
        float Advance;
        float OffsetX;
        float OffsetY;
    };

    /// White pixels, and where their top left lies from the pen: to the right and upwards.
    struct GlyphImage {
        Bitmap Pixels;
        int Left = 0;
        int Top = 0;
    };

    /// Raises `FormatError` unless the file is a scalable TrueType or OpenType font.
    explicit Typeface(Base::Bytes file);
    ~Typeface();

    float CapHeight() const;
    bool Has(char32_t character) const;

    /// One line's glyphs from left to right, kerned.
    std::vector<Glyph> Shape(std::u32string_view text) const;
    /// For an em of the given pixels, with the pen `shift` of a pixel to the right of a whole one.
    GlyphImage Rasterise(std::uint32_t glyph, float emWidth, float emHeight, float shift) const;

private:
    struct Handles;

    Base::Bytes file;
    std::unique_ptr<Handles> handles;
};

}  // namespace Motor
