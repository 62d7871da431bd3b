/*
 * Makes fonts from file bytes and finds their relatives in other styles. Load notes the store and
 * the name a font came from; Styled derives the sibling's name from these and loads it from the
 * same store. Glyph images are not kept here but in the current display's atlas.
 */
#include "engine/text/Font.h"

#include "base/Services.h"
#include "engine/graphics/Display.h"
#include "engine/resources/Resources.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Typeface.h"

namespace Motor {
namespace {

/// How the files of a family end, in the order of `FontStyle`.
constexpr std::array<std::string_view, 4> StyleSuffixes[] = {
    {"-Regular", "-Bold", "-Italic", "-BoldItalic"},
    {"_R", "_RB", "_RI", "_RBI"},
};

// One event shared by all fonts, which is why it is raised with the font as its argument.
struct FontEvents {
    Base::Event<Font&> TextureRebuilt;
};

std::optional<std::string> NameInStyle(std::string_view name, FontStyle style) {
    for (const auto& suffixes : StyleSuffixes) {
        for (std::size_t own = 0; own < suffixes.size(); ++own) {
            if (!name.ends_with(suffixes[own]))
                continue;
            // "Lato-Bold" in Italic: own is 1, 1 | 2 is 3, so the result is "Lato-BoldItalic". The
            // remainder keeps a style outside the enum within the array.
            name.remove_suffix(suffixes[own].size());
            // Bold and italic are one bit each, so a bold font in italics is both.
            return std::string(name).append(suffixes[(own | static_cast<std::size_t>(style)) % suffixes.size()]);
        }
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<Font> Font::Load(const AssetFile& file) {
    auto font = std::make_shared<Font>(file.Contents);
    // Held weakly, so a font does not keep its store alive.
    font->store = file.Store.weak_from_this();
    font->nameInStore = file.Name;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    return Resources::Require<Font>("fonts/Lato-Regular");
}

std::shared_ptr<Font> Font::Fallback() {
    return Resources::Require<Font>("fonts/DejaVuSans");
}

Base::Event<Font&>& Font::TextureRebuilt() {
    return Base::Services::Get<FontEvents>().TextureRebuilt;
}

Font::Font(Base::Bytes file) : face(std::make_unique<Typeface>(std::move(file))) {}

// Defined here because the unique_ptr needs the complete Typeface to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::Styled(FontStyle style) {
    // Normal means the font as it is, even if its own file is a bold one. An expired store, a name
    // without a known suffix or a null load also ends in this font.
    const auto home = style == FontStyle::Normal ? nullptr : store.lock();
    const auto name = home ? NameInStyle(nameInStore, style) : std::nullopt;
    const auto styled = name ? home->Load<Font>(*name) : nullptr;
    return styled ? styled : std::static_pointer_cast<Font>(shared_from_this());
}

std::vector<Font::CachedCharacter> Font::CachedCharacters() const {
    Display* display = Display::Current();
    return display ? display->Glyphs().CharactersOf(*this) : std::vector<CachedCharacter>();
}

}  // namespace Motor
