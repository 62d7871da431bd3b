#pragma once

#include "base/Event.h"
#include "engine/resources/Asset.h"
#include "engine/text/TextStyle.h"

#include <vector>

namespace Motor {

class Typeface;

/// A font file: "fonts/Lato-Bold". What it lacks is drawn from a fallback font.
class Font : public Asset {
public:
    static void Describe(Base::TypeBuilder<Font>& type);

    struct CachedCharacter {
        char32_t Character;
        int Size;  ///< Of the em, in real pixels.
    };

    static constexpr std::string_view Extensions[] = {".ttf", ".otf"};
    static std::shared_ptr<Font> Load(const AssetFile& file);

    /// What text without a font is set in.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> Fallback();

    /// Raised, after a frame is composed, for each font whose `CachedCharacters` changed in it.
    static Base::Event<Font&>& TextureRebuilt();

    explicit Font(Base::Bytes file);
    ~Font() override;

    /// The file of that style beside this one ("Lato-Regular" has "Lato-Bold"), or else this font itself.
    std::shared_ptr<Font> Styled(FontStyle style);

    /// What the glyph texture holds of this font, by size and character. Nothing while headless.
    std::vector<CachedCharacter> CachedCharacters() const;

    const Typeface& Face() const { return *face; }

private:
    std::unique_ptr<Typeface> face;
    std::weak_ptr<AssetStore> store;
    std::string nameInStore;
};

}  // namespace Motor
