/*
 * Reads one font file through two libraries: HarfBuzz measures and shapes text in ems, FreeType
 * draws glyphs in pixels. The constructor opens both on the same bytes, and Shape yields the glyph
 * indices that Rasterise takes. Both work through shared handles that their calls alter, so calls
 * on one typeface must not overlap, although the methods are const.
 */
#include "engine/text/Typeface.h"

#include "base/Errors.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <cmath>

namespace Motor {
namespace {

// In ems, for a font that has no "H" to measure.
constexpr float UsualCapHeight = 0.7f;

/// Pairs such as "ti" and "tt" join oddly in labels, and a line may be broken between them.
constexpr hb_feature_t NoLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};

// FreeType counts in 64ths of a pixel: 12.5 becomes 800.
FT_F26Dot6 ToFixed(float pixels) {
    return std::lround(pixels * 64);
}

Bitmap Whiten(const FT_Bitmap& coverage) {
    Bitmap bitmap({static_cast<int>(coverage.width), static_cast<int>(coverage.rows)});
    for (int y = 0; y < bitmap.Size.Height; ++y) {
        // Coverage becomes the alpha of white. Rows are pitch bytes apart, which may be more than
        // the width.
        for (int x = 0; x < bitmap.Size.Width; ++x)
            bitmap.At(x, y) = Pixel::Premultiplied(255, 255, 255, coverage.buffer[y * coverage.pitch + x]);
    }
    return bitmap;
}

}  // namespace

// Owns what the libraries allocate. It is a complete member before the constructor's body runs, so
// its destructor also cleans up when that body throws, with some handles still null.
struct Typeface::Handles {
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;  ///< Belongs to the library.
    hb_font_t* Font = nullptr;
    hb_buffer_t* Buffer = hb_buffer_create();

    ~Handles() {
        hb_buffer_destroy(Buffer);
        hb_font_destroy(Font);
        FT_Done_FreeType(Library);
    }

    // No scale is set on the HarfBuzz font, so its positions are in the face's own units: 1024 of
    // 2048 is 0.5 em.
    float ToEms(hb_position_t units) const { return static_cast<float>(units) / Face->units_per_EM; }
};

Typeface::Typeface(Base::Bytes bytes) : file(std::move(bytes)), handles(std::make_unique<Handles>()) {
    // Neither library copies the bytes, so the file must stay in place as long as the handles.
    if (FT_Init_FreeType(&handles->Library) != 0 ||
        FT_New_Memory_Face(handles->Library, file.data(), static_cast<FT_Long>(file.size()), 0, &handles->Face) != 0 ||
        !FT_IS_SCALABLE(handles->Face))
        throw Base::FormatError("The file is not a scalable font");

    hb_blob_t* blob = hb_blob_create(Base::AsText(file).data(), static_cast<unsigned>(file.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    handles->Font = hb_font_create(face);
    // The font holds a reference to the face, and the face to the blob, so these two can be let go
    // here.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

Typeface::~Typeface() = default;

float Typeface::CapHeight() const {
    hb_codepoint_t glyph = 0;
    hb_glyph_extents_t extents{};
    // The bearing is the height of the top of "H" above the baseline.
    if (hb_font_get_nominal_glyph(handles->Font, 'H', &glyph) &&
        hb_font_get_glyph_extents(handles->Font, glyph, &extents))
        return handles->ToEms(extents.y_bearing);
    return UsualCapHeight;
}

bool Typeface::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(handles->Font, character, &glyph);
}

std::vector<Typeface::Glyph> Typeface::Shape(std::u32string_view text) const {
    hb_buffer_t* buffer = handles->Buffer;
    // The buffer is reused, so the last call's text must go first.
    hb_buffer_clear_contents(buffer);
    const auto length = static_cast<int>(text.size());
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), length, 0, length);
    // Shaping needs a script and a direction, which are taken here from the text itself.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(handles->Font, buffer, &NoLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* found = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    std::vector<Glyph> glyphs;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, codepoint holds a glyph index. The cluster is an index into the text, as
        // the text was added from offset 0, and so leads back to the character.
        glyphs.push_back({found[i].codepoint, text[found[i].cluster], handles->ToEms(places[i].x_advance),
                          handles->ToEms(places[i].x_offset), handles->ToEms(places[i].y_offset)});
    }
    return glyphs;
}

Typeface::GlyphImage Typeface::Rasterise(std::uint32_t glyph, float emWidth, float emHeight, float shift) const {
    // Light hinting fits heights to the pixel grid and leaves widths alone, so measured text keeps its length. Large
    // text is sharp without it, and spares the hinter's analysis of the whole font.
    constexpr float LargestHintedEm = 20;
    const FT_Int32 hinting = emHeight <= LargestHintedEm ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;

    FT_Face face = handles->Face;
    // A resolution of 0 means 72 dpi, where a point is a pixel. Embedded bitmaps are refused
    // because the shift below needs an outline.
    if (FT_Set_Char_Size(face, ToFixed(emWidth), ToFixed(emHeight), 0, 0) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | hinting) != 0)
        return {};
    // The shift has to come before rendering, which fixes the outline to pixels. A shift of 0.25
    // moves it by 16 units.
    FT_Outline_Translate(&face->glyph->outline, ToFixed(shift), 0);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return {};
    // The bitmap belongs to the face's one glyph slot, which the next load overwrites, so its
    // pixels are copied out.
    return {Whiten(face->glyph->bitmap), face->glyph->bitmap_left, face->glyph->bitmap_top};
}

}  // namespace Motor
