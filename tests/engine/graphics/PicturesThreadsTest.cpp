#include "base/Errors.h"
#include "base/io/Files.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Display.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/pictures/Codecs.h"
#include "engine/graphics/pictures/PictureCache.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <map>

namespace Motor {
namespace {

/// Keeps what is written to each texture.
struct MemoryBackend final : RenderBackend {
    std::map<TextureId, Bitmap> Textures;
    std::uint32_t Made = 0;
    int Prepared = 0;

    PixelSize OutputSize() const override { return {100, 100}; }
    TextureId CreateTexture(PixelSize, TextureUse) override { return TextureId{++Made}; }
    void WriteTexture(TextureId texture, int, int, const Bitmap& pixels) override { Textures[texture] = pixels; }
    void DestroyTexture(TextureId texture) override { Textures.erase(texture); }
    void Draw(const DrawList&) override {}
    void Prepare() override { ++Prepared; }
    Bitmap ReadPixels() override { return {}; }
    void Present() override {}
};

std::shared_ptr<Texture> Square(std::string shape = R"(<rect width="100" height="100" fill="red"/>)") {
    return Texture::FromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" data-border="1 2 3 4" stroke-width="7" width="100" height="100">)" +
            shape + "</svg>",
        "square");
}

class Pictures : public testing::Test {
protected:
    Raster Frame(const Texture& texture, float side) {
        cache.BeginFrame();
        const Raster raster = cache.Show(texture.Source(), Vector2(side), Vector2(100));
        cache.FinishFrame();
        EXPECT_TRUE(backend.Textures.contains(raster.Texture)) << "drawn before it has pixels";
        cache.FinishAll();
        return raster;
    }

    Testing::World world;
    MemoryBackend backend;
    PictureCache cache{backend};
};

TEST_F(Pictures, AGrowingPictureTakesFewRastersAndEndsExact) {
    const auto square = Square();
    for (float side = 2; side < 100; ++side)
        EXPECT_GE(2 * Frame(*square, side).Size.Width, side);
    EXPECT_LE(cache.RastersMade(), 7);

    for (int frame = 0; frame < 3; ++frame)
        Frame(*square, 90);
    const Raster settled = Frame(*square, 90);
    EXPECT_TRUE(settled.Exact);
    EXPECT_EQ(backend.Textures[settled.Texture].At(90, 90), (Pixel{.R = 255, .A = 255}));
    EXPECT_EQ(backend.Textures[settled.Texture].At(91, 90), Pixel());
}

TEST_F(Pictures, RastersGoWithTheirTextureOrWhenTooManyLieUnused) {
    std::vector<std::shared_ptr<Texture>> textures;
    for (int i = 0; i < 10; ++i)
        Frame(*textures.emplace_back(Square()), 1000);
    cache.BeginFrame();
    EXPECT_LE(backend.Textures.size(), 5);

    cache.Warm(textures.front()->Source(), {50, 50});
    textures.clear();
    cache.FinishAll();
    cache.BeginFrame();
    EXPECT_THAT(backend.Textures, testing::IsEmpty());
}

TEST_F(Pictures, OfRastersNoLongerShownAScreenfulIsKeptTheStalestAndLargestGoFirstAndWarmedOnesStay) {
    // The screen takes 100 by 100 pixels.
    const auto warmed = Square();
    cache.Warm(warmed->Source(), {100, 100});
    cache.FinishAll();
    const auto large = Square();
    const auto small = Square();
    const auto old = Square();
    Frame(*old, 10);
    Frame(*large, 100);
    Frame(*small, 50);
    // Both last shown in one frame.
    cache.BeginFrame();
    const Raster largeRaster = cache.Show(large->Source(), {100, 100}, {100, 100});
    const Raster smallRaster = cache.Show(small->Source(), {50, 50}, {100, 100});
    cache.FinishFrame();
    const Raster warmedRaster = Frame(*warmed, 100);
    for (int frame = 0; frame < 5; ++frame)
        cache.BeginFrame();
    EXPECT_FALSE(backend.Textures.contains(largeRaster.Texture));
    EXPECT_TRUE(backend.Textures.contains(smallRaster.Texture));
    EXPECT_TRUE(backend.Textures.contains(warmedRaster.Texture));
    EXPECT_EQ(cache.BytesHeld(), (100 * 100 + 50 * 50) * sizeof(Pixel)) << "the old one goes first";

    const std::size_t made = cache.RastersMade();
    EXPECT_TRUE(Frame(*large, 100).Exact);
    EXPECT_EQ(cache.RastersMade(), made + 1);
}

TEST_F(Pictures, KnowsWhichPicturesHaveNoTransparentPixel) {
    const auto full = Square();
    const auto holed = Square(R"(<path d="M0 0H100V100H0ZM40 40V60H60V40Z" fill="red"/>)");
    const auto unseen = Square();
    Frame(*full, 30);
    Frame(*holed, 30);
    EXPECT_TRUE(cache.IsOpaque(full->Source()));
    EXPECT_FALSE(cache.IsOpaque(holed->Source()));
    EXPECT_FALSE(cache.IsOpaque(unseen->Source()));
}

TEST_F(Pictures, TheFirstFrameThatWaitsForAPictureGetsTheDriverReadyAndNoLaterOne) {
    Screen::Configure(100, 100);
    Display display(backend);
    Template::Parse(R"({"tag": "MainCamera", "Camera": {}})")->Instantiate();
    auto& picture = SceneObject::Create().AddComponent<SpriteRenderer>();
    world.Step();
    EXPECT_EQ(backend.Prepared, 0) << "nothing to wait for";
    for (int shown = 0; shown < 3; ++shown) {
        picture.Sprite = Sprite::Create(Square());
        world.StepFrames(2);
        EXPECT_EQ(backend.Prepared, 1);
    }
}

TEST_F(Pictures, ADamagedVectorPictureIsReportedOnceAndDrawsNothing) {
    EXPECT_THROW(Texture::FromSvg(R"(<svg height="3"/>)"), Base::FormatError);
    const auto broken = Square("<g>");
    for (int frame = 0; frame < 5; ++frame)
        Frame(*broken, 10);
    EXPECT_THAT(world.TakeErrors(), testing::ElementsAre(testing::HasSubstr("square")));
}

TEST_F(Pictures, ASpriteTakesItsSizeAndBorderFromTheRoot) {
    const auto sprite = Sprite::Create(Square());
    EXPECT_EQ(sprite->Bounds().Size, Vector3(1, 1, 0));
    EXPECT_EQ(sprite->Border, (SpriteBorder{.Left = 1, .Bottom = 4, .Right = 3, .Top = 2}));
}

TEST_F(Pictures, PngFilesComeBackAsWrittenAndDamagedOnesAreRefused) {
    Bitmap bitmap({3, 2}, Pixel::Premultiplied(255, 0, 0, 128));
    bitmap.At(2, 1) = {.B = 255, .A = 255};
    Base::Bytes file = EncodePng(bitmap);
    EXPECT_EQ(DecodeBitmap(file).Pixels, bitmap.Pixels);

    for (const std::size_t length : {0, 10, 20, 45})
        EXPECT_THROW(DecodeBitmap(std::span(file).first(length)), Base::FormatError) << length;
    file[17] = 1;  // The width's third byte.
    EXPECT_THAT([&] { DecodeBitmap(file); },
                testing::ThrowsMessage<Base::FormatError>(testing::HasSubstr("too large")));
}

TEST_F(Pictures, JpegFilesAreReadAndOnesWithoutAFrameAreRefused) {
    const Base::Bytes file = Base::ReadFile(Testing::SourceDirectory() / "tests/engine/graphics/red.jpg");
    const Bitmap bitmap = DecodeBitmap(file);
    ASSERT_EQ(bitmap.Size, (PixelSize{4, 2}));
    for (const Pixel& pixel : bitmap.Pixels)
        EXPECT_TRUE(pixel.R > 240 && pixel.G < 16 && pixel.B < 16 && pixel.A == 255);
    for (const std::size_t length : {2, 20, 100})
        EXPECT_THROW(DecodeBitmap(std::span(file).first(length)), Base::FormatError) << length;
}

}  // namespace
}  // namespace Motor
