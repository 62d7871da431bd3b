#include "engine/text/GlyphAtlas.h"

#include "base/Arithmetic.h"
#include "engine/text/Typeface.h"

#include <algorithm>
#include <set>

namespace Motor {
namespace {

// Pages are wide and low, so that a screen's text takes one of them. Large glyphs go on pages of their own, which are
// as wide and twice as high, so that the largest still fits, and text of the usual sizes takes half the memory. The
// sides are not powers of two, as no picture's are: a software driver compiles its shaders apart for the two kinds of
// texture, and at start-up the shaders are much of the wait.
constexpr PixelSize LowPage{1000, 250};
constexpr PixelSize TallPage{1000, 500};
/// As many pages as a screen needed, and room for this many more, are kept before the atlas starts anew.
constexpr std::size_t SparePages = 3;

/// Transparent pixels around a glyph. Its quad takes in the inner ring, and the filter may reach into the outer one.
constexpr int Padding = 2;

/// Sizes are told apart to this fraction of a pixel, and so is the pen's place for text small enough to show it.
constexpr float Steps = 4;
constexpr float LargestShiftedEm = 48;

Bitmap Padded(const Bitmap& glyph) {
    Bitmap padded({glyph.Size.Width + 2 * Padding, glyph.Size.Height + 2 * Padding});
    for (int y = 0; y < glyph.Size.Height; ++y)
        std::copy_n(&glyph.At(0, y), glyph.Size.Width, &padded.At(Padding, y + Padding));
    return padded;
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    Clear();
}

void GlyphAtlas::BeginFrame() {
    if (!fresh && pages.size() > pageLimit)
        Clear();
}

const GlyphAtlas::Cell& GlyphAtlas::Find(const TextLayout::Glyph& glyph, Vector2 em, float shift) {
    const auto inSteps = [](float pixels) { return Base::TruncateSaturating<std::uint16_t>(pixels * Steps + 0.5f); };
    const std::uint64_t width = inSteps(em.x);
    const std::uint64_t height = inSteps(em.y);
    const std::uint64_t phase = inSteps(em.x <= LargestShiftedEm ? shift : std::round(shift));
    const std::uint64_t key = std::uint64_t{glyph.Index} << 40 | width << 24 | height << 8 | phase;

    FontCells& known = fonts[glyph.Font];
    if (const auto found = known.Cells.find(key); found != known.Cells.end())
        return found->second;

    known.Font = std::static_pointer_cast<Font>(glyph.Font->shared_from_this());
    known.Changed = true;
    const auto image = glyph.Font->Face().Rasterise(glyph.Index, width / Steps, height / Steps, phase / Steps);
    Cell cell = Store(image.Pixels, {image.Left, -image.Top});
    cell.Holds = {glyph.Character, Base::RoundSaturating(em.y)};
    return known.Cells.emplace(key, cell).first->second;
}

void GlyphAtlas::FinishFrame() {
    // The limit leaves room beyond what one frame needs, or a screen of huge text would start anew in every frame.
    if (std::exchange(fresh, false))
        pageLimit = pages.size() + SparePages;
    for (auto& [font, known] : fonts) {
        if (std::exchange(known.Changed, false))
            Font::TextureRebuilt()(*known.Font);
    }
}

std::vector<Font::CachedCharacter> GlyphAtlas::CharactersOf(const Font& font) const {
    std::set<std::pair<int, char32_t>> distinct;
    if (const auto known = fonts.find(&font); known != fonts.end()) {
        for (const auto& [key, cell] : known->second.Cells)
            distinct.emplace(cell.Holds.Size, cell.Holds.Character);
    }
    std::vector<Font::CachedCharacter> characters;
    for (const auto& [size, character] : distinct)
        characters.push_back({character, size});
    return characters;
}

GlyphAtlas::Cell GlyphAtlas::Store(const Bitmap& pixels, Vector2 topLeft) {
    if (pixels.Size.Empty() || pixels.Size.Width > TallPage.Width - 2 * Padding ||
        pixels.Size.Height > TallPage.Height - 2 * Padding)
        return {};
    const Bitmap padded = Padded(pixels);
    Shelf& shelf = ShelfFor(padded.Size);
    backend.WriteTexture(shelf.Page, shelf.Free.X, shelf.Free.Y, padded);
    const Vector2 corner = Vector2(shelf.Free.X, shelf.Free.Y) + 1.0f;
    shelf.Free.X += padded.Size.Width;
    shelf.Free.Width -= padded.Size.Width;

    const Vector2 size = Vector2(pixels.Size.Width, pixels.Size.Height) + 2.0f;
    const Vector2 pageSize(shelf.PageSize.Width, shelf.PageSize.Height);
    return {shelf.Page, Rect::FromCorners(topLeft - 1.0f, topLeft - 1.0f + size),
            Rect::FromCorners(corner / pageSize, (corner + size) / pageSize)};
}

GlyphAtlas::Shelf& GlyphAtlas::ShelfFor(PixelSize size) {
    constexpr int HeightStep = 8;
    const int height = (size.Height + HeightStep - 1) / HeightStep * HeightStep;
    const auto fitting = std::ranges::find_if(
        shelves, [&](const Shelf& shelf) { return shelf.Free.Height == height && shelf.Free.Width >= size.Width; });
    if (fitting != shelves.end())
        return *fitting;

    const bool large = height > LowPage.Height / 2;
    const PixelSize pageSize = large ? TallPage : LowPage;
    Filling& filling = large ? tall : low;
    if (filling.Page == TextureId::None || filling.UsedHeight + height > pageSize.Height)
        filling = {pages.emplace_back(backend.CreateTexture(pageSize, RenderBackend::TextureUse::Picture))};
    shelves.push_back({filling.Page, pageSize, {0, filling.UsedHeight, pageSize.Width, height}});
    filling.UsedHeight += height;
    return shelves.back();
}

void GlyphAtlas::Clear() {
    for (const TextureId page : pages)
        backend.DestroyTexture(page);
    pages.clear();
    shelves.clear();
    low = tall = {};
    for (auto& [font, known] : fonts) {
        known.Cells.clear();
        known.Changed = true;
    }
    fresh = true;
}

}  // namespace Motor
