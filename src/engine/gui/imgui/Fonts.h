#pragma once

#include "base/Bytes.h"
#include "engine/graphics/backend/RenderBackend.h"

#include <imgui.h>

#include <map>
#include <string>
#include <string_view>

namespace Motor::Im {

enum class Face { Regular, Bold, Italic, BoldItalic, Title };

/// A face at a size. The glyphs may for one frame be those of another size, scaled.
struct Font {
    ImFont* Glyphs = nullptr;
    float LineHeight = 0;

    float WidthOf(std::string_view text) const;
};

/// The atlas of the faces, sizes and characters in use. It cannot change within a frame, so what is missing is noted
/// and added before the next.
class Fonts {
public:
    explicit Fonts(RenderBackend& backend);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    ImFontAtlas& Atlas() { return atlas; }

    /// Call between frames.
    void Update();
    /// Grows whenever the atlas is made again, which may change the size of any text.
    std::size_t Builds() const { return builds; }

    Font Get(Face face, float emPixels);
    void Need(std::string_view characters);

private:
    using Key = std::pair<Face, int>;

    struct Entry {
        ImFont* Glyphs = nullptr;
        std::size_t LastUsed = 0;
    };

    void DropUnused();
    void Rebuild();
    ImFont* AddToAtlas(const std::string& file, int size, bool merge);
    void Upload();

    RenderBackend& backend;
    TextureId texture{};
    ImFontAtlas atlas;
    ImFontGlyphRangesBuilder wanted;
    ImVector<ImWchar> ranges;
    std::map<std::string, Base::Bytes> files;
    std::map<Key, Entry> fonts;
    std::size_t frame = 0;
    std::size_t builds = 0;
    bool stale = true;
};

/// ImGui carries a texture as a pointer.
inline ImTextureID ToImGui(TextureId texture) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

inline TextureId FromImGui(ImTextureID texture) {
    return static_cast<TextureId>(reinterpret_cast<std::uintptr_t>(texture));
}

}  // namespace Motor::Im
