#include "engine/core/Screen.h"
#include "engine/graphics/Display.h"
#include "engine/resources/Template.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Motor {
namespace {

/// Counts what is written into textures.
class CountingBackend final : public RenderBackend {
public:
    int Writes = 0;

    PixelSize OutputSize() const override { return {Screen::Width(), Screen::Height()}; }
    TextureId CreateTexture(PixelSize, TextureUse) override { return TextureId{++textures}; }
    void WriteTexture(TextureId, int, int, const Bitmap&) override { ++Writes; }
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
    constexpr int Letters = 6;

    // From 40% to 150% over a second: every frame a size of its own.
    constexpr int Frames = 60;
    int framesWriting = 0;
    for (int frame = 0; frame <= Frames; ++frame) {
        text.SetLocalScale(Vector3(0.4f + 1.1f * static_cast<float>(frame) / Frames));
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

}  // namespace
}  // namespace Motor
