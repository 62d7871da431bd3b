/*
 * Checks how often glyphs are rasterised and how large the pages are that hold them. The backend
 * draws nothing; it notes each texture's size and counts the writes, while templates put a camera
 * and a text into a test world. Each call of Step runs a frame in which the display may write
 * glyphs, so the counts are compared between steps.
 */
#include "engine/core/Screen.h"
#include "engine/graphics/Display.h"
#include "engine/resources/Template.h"
#include "support/engine/World.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

namespace Motor {
namespace {

/// Counts what is written into textures, and checks that it fits.
class CountingBackend final : public RenderBackend {
public:
    int Writes = 0;
    std::map<TextureId, PixelSize> Sizes;

    PixelSize OutputSize() const override { return {Screen::Width(), Screen::Height()}; }
    TextureId CreateTexture(PixelSize size, TextureUse) override {
        // Ids start at 1 and rise, so the map lists the textures in the order they were made.
        // DestroyTexture takes nothing out of it.
        Sizes[TextureId{++textures}] = size;
        return TextureId{textures};
    }
    void WriteTexture(TextureId texture, int x, int y, const Bitmap& pixels) override {
        const PixelSize size = Sizes.at(texture);
        EXPECT_TRUE(x >= 0 && y >= 0 && x + pixels.Size.Width <= size.Width && y + pixels.Size.Height <= size.Height);
        ++Writes;
    }
    void DestroyTexture(TextureId) override {}
    void Draw(const DrawList&) override {}
    Bitmap ReadPixels() override { return {}; }
    void Present() override {}

private:
    std::uint32_t textures = 0;
};

TEST(GlyphUploads, TextWhoseScaleChangesBorrowsAFewSizesAndIsRasterisedOnceItHolds) {
    Testing::World world;
    Screen::Configure(400, 400);
    CountingBackend backend;
    Display display(backend);
    Template::Parse(R"({"tag": "MainCamera", "Camera": {}})")->Instantiate();
    Transform& text = Template::Parse(R"({"TextMesh": {"Text": "Hearts", "Font": "fonts/Lato-Bold", "FontSize": 15,
                                          "Anchor": "MiddleCenter"}})")
                          ->Instantiate()
                          .GetTransform();
    // The letters of Hearts all differ, so one size of the text costs six writes.
    constexpr int Letters = 6;

    // From 40% to 150% over a second: every frame a size of its own.
    constexpr int Frames = 60;
    int framesWriting = 0;
    for (int frame = 0; frame <= Frames; ++frame) {
        text.SetLocalScale(Vector3(0.4f + 1.1f * static_cast<float>(frame) / Frames));
        // The total is put aside and the counter set to zero, so that it holds this frame's writes
        // alone. The sum goes back after the check.
        const int before = std::exchange(backend.Writes, 0);
        world.Step();
        framesWriting += backend.Writes > 0 ? 1 : 0;
        EXPECT_LE(backend.Writes, Letters) << "frame " << frame;
        backend.Writes = before + backend.Writes;
    }
    // The first frame's size, then two standard sizes to each doubling: 40% to 150% crosses four.
    EXPECT_LE(framesWriting, 5);
    EXPECT_LE(backend.Writes, 5 * Letters);

    backend.Writes = 0;
    world.Step();
    EXPECT_EQ(backend.Writes, Letters) << "the exact size, once the scale holds";
    world.StepFrames(5);
    EXPECT_EQ(backend.Writes, Letters);
}

TEST(GlyphUploads, TextOfTheUsualSizesTakesALowPageAndLargeTextATallOne) {
    Testing::World world;
    Screen::Configure(400, 400);
    CountingBackend backend;
    Display display(backend);
    Template::Parse(R"({"tag": "MainCamera", "Camera": {}})")->Instantiate();
    // The raw string needs a delimiter of its own, for the bracket and quote that end "(ab)" would
    // close a plain one. Doubled braces come out of fmt as single ones.
    const auto show = [](int size) {
        Template::Parse(fmt::format(R"json({{"TextMesh": {{"Text": "(ab)", "Font": "fonts/Lato-Bold", "FontSize": {},
                                    "Anchor": "MiddleCenter"}}}})json",
                                    size))
            ->Instantiate();
    };
    const auto heights = [&] {
        std::vector<int> heights;
        for (const auto& [page, size] : backend.Sizes)
            heights.push_back(size.Height);
        return heights;
    };
    show(10);
    world.Step();
    EXPECT_THAT(heights(), testing::ElementsAre(250));
    show(140);
    world.Step();
    // Four glyphs at each of two sizes; the counter was not reset between them.
    EXPECT_EQ(backend.Writes, 8);
    EXPECT_THAT(heights(), testing::ElementsAre(250, 500, 500)) << "two lines of large glyphs to a page";
}

}  // namespace
}  // namespace Motor
