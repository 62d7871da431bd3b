#pragma once

#include "engine/core/Rect.h"
#include "engine/graphics/backend/RenderBackend.h"
#include "engine/text/TextLayout.h"

#include <unordered_map>

namespace Motor {

/// The glyphs of all fonts at the sizes shown, packed into a few textures. When it has grown too large it starts anew.
class GlyphAtlas {
public:
    /// In pixels. Larger text is magnified.
    static constexpr float LargestEm = 256;

    struct Cell {
        TextureId Texture{};  ///< None for a glyph without ink.
        Rect Box;             ///< In pixels from the pen, y downwards.
        Rect Coordinates;
        Font::CachedCharacter Holds{};
    };

    explicit GlyphAtlas(RenderBackend& backend) : backend(backend) {}
    ~GlyphAtlas();

    void BeginFrame();
    /// For an em of that many pixels, with the pen `shift` of a pixel past a whole one.
    const Cell& Find(const TextLayout::Glyph& glyph, Vector2 em, float shift);
    void FinishFrame();

    std::vector<Font::CachedCharacter> CharactersOf(const Font& font) const;

private:
    struct FontCells {
        std::shared_ptr<Motor::Font> Font;
        std::unordered_map<std::uint64_t, Cell> Cells;
        bool Changed = false;
    };

    /// A row of cells of about one height, filled from the left.
    struct Shelf {
        TextureId Page;
        PixelSize PageSize;
        PixelRect Free;
    };

    /// The page that new shelves of a kind go on.
    struct Filling {
        TextureId Page{};
        int UsedHeight = 0;
    };

    Cell Store(const Bitmap& pixels, Vector2 topLeft);
    Shelf& ShelfFor(PixelSize size);
    void Clear();

    RenderBackend& backend;
    std::unordered_map<const Font*, FontCells> fonts;
    std::vector<TextureId> pages;
    std::vector<Shelf> shelves;
    Filling low;   ///< For text of the usual sizes.
    Filling tall;  ///< For large text.
    std::size_t pageLimit = 0;
    bool fresh = true;
};

}  // namespace Motor
