/*
 * Keeps one ImGui atlas with the faces, line heights and characters that have been asked for. Get
 * and Need only note what is missing and mark the atlas stale; Update then drops old sizes,
 * rebuilds and uploads the texture. A rebuild replaces every ImFont, so a Font from Get must not
 * be kept across an Update.
 */
#include "engine/gui/imgui/Fonts.h"

#include "base/Arithmetic.h"
#include "base/io/Files.h"
#include "base/text/Utf.h"
#include "engine/core/Application.h"

#include <algorithm>
#include <cfloat>

namespace Motor::Im {

namespace {

constexpr const char* FaceFiles[] = {"Lato-Regular.ttf", "Lato-Bold.ttf", "Lato-Italic.ttf", "Lato-BoldItalic.ttf",
                                     "LinLibertine_RB.otf"};
constexpr const char* FallbackFile = "DejaVuSans.ttf";
constexpr ImWchar Ascii[] = {' ', '~', 0};

constexpr float LineHeightInEms = 1.2f;
constexpr int SmallestLine = 6;
constexpr int LargestLine = 240;
constexpr int FirstLine = 32;
constexpr std::size_t FontsKept = 12;

}  // namespace

float Font::WidthOf(std::string_view text) const {
    return text.empty() ? 0 : Glyphs->CalcTextSizeA(LineHeight, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

// The one entry made here gives the first Update something to build, and so gives Get a font to
// fall back on. Update must therefore run before the first Get.
Fonts::Fonts(RenderBackend& backend) : backend(backend) {
    atlas.Flags = ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoPowerOfTwoHeight;
    wanted.AddRanges(Ascii);
    fonts[{Face::Regular, FirstLine}] = {};
}

Fonts::~Fonts() {
    backend.DestroyTexture(texture);
}

void Fonts::Update() {
    if (stale) {
        DropUnused();
        Rebuild();
        Upload();
        stale = false;
        ++builds;
    }
    // Counted up last, so that DropUnused still sees the fonts of the frame just past as current.
    ++frame;
}

Font Fonts::Get(Face face, float emPixels) {
    const int line = std::clamp(Base::RoundSaturating(emPixels * LineHeightInEms), SmallestLine, LargestLine);
    // A new key is inserted with null glyphs, which is what tells the next Rebuild to make it.
    Entry& entry = fonts[{face, line}];
    entry.LastUsed = frame;
    if (entry.Glyphs)
        return {entry.Glyphs, static_cast<float>(line)};

    stale = true;
    const auto relative = std::ranges::find_if(
        fonts, [face](const auto& other) { return other.first.first == face && other.second.Glyphs; });
    return {relative != fonts.end() ? relative->second.Glyphs : atlas.Fonts.front(), static_cast<float>(line)};
}

// ASCII is in from the start. The upper bound keeps GetBit within its table, and NextCodePoint
// moves `at` on.
void Fonts::Need(std::string_view characters) {
    for (std::size_t at = 0; at < characters.size();) {
        const char32_t character = Base::NextCodePoint(characters, at);
        if (character > '~' && character < IM_UNICODE_CODEPOINT_MAX && !wanted.GetBit(character)) {
            wanted.SetBit(character);
            stale = true;
        }
    }
}

// Drops the longest unused first, but stops at one used in the latest frame, so more than
// FontsKept remain when all are in use.
void Fonts::DropUnused() {
    while (fonts.size() > FontsKept) {
        const auto oldest = std::ranges::min_element(fonts, {}, [](const auto& font) { return font.second.LastUsed; });
        if (oldest->second.LastUsed == frame)
            return;
        fonts.erase(oldest);
    }
}

// The atlas keeps a pointer to `ranges` until it is rasterised in Upload, so they live in a member
// and change only after Clear.
void Fonts::Rebuild() {
    atlas.Clear();
    ranges.clear();
    wanted.BuildRanges(&ranges);
    for (auto& [key, entry] : fonts) {
        entry.Glyphs = AddToAtlas(FaceFiles[static_cast<std::size_t>(key.first)], key.second, false);
        // Merging goes into the font added last, so this must directly follow its face. It fills
        // in characters the face lacks.
        AddToAtlas(FallbackFile, key.second, true);
    }
}

ImFont* Fonts::AddToAtlas(const std::string& file, int size, bool merge) {
    Base::Bytes& contents = files[file];
    if (contents.empty())
        contents = Base::ReadFile(Application::Instance().Directories().Assets / "fonts" / file);
    ImFontConfig config;
    // The bytes belong to `files`, which spares reading them again at each rebuild; the atlas must
    // not free them.
    config.FontDataOwnedByAtlas = false;
    config.MergeMode = merge;
    config.OversampleH = 2;
    return atlas.AddFontFromMemoryTTF(contents.data(), static_cast<int>(contents.size()), static_cast<float>(size),
                                      &config, ranges.Data);
}

// Asking for the pixels is what rasterises the atlas. Coverage goes into all four channels, as
// premultiplied white, for the vertex colours to tint.
void Fonts::Upload() {
    unsigned char* coverage = nullptr;
    PixelSize size;
    atlas.GetTexDataAsAlpha8(&coverage, &size.Width, &size.Height);
    Bitmap bitmap(size);
    std::transform(coverage, coverage + size.Area(), bitmap.Pixels.begin(), [](unsigned char alpha) {
        return Pixel{alpha, alpha, alpha, alpha};
    });
    backend.DestroyTexture(texture);
    texture = backend.CreateTexture(size, RenderBackend::TextureUse::Picture);
    backend.WriteTexture(texture, 0, 0, bitmap);
    atlas.SetTexID(ToImGui(texture));
}

}  // namespace Motor::Im
