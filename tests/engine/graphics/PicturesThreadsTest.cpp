/*
 * Drives a picture cache frame by frame against a backend that keeps textures in memory, and
 * checks which rasters exist, how exact they are and when they go. A frame runs BeginFrame, then
 * Show for what is seen, then FinishFrame; FinishAll waits for what is still being made, and Warm
 * asks for a raster ahead of use. Show may hand back a raster of another size until the exact one
 * is ready, which is why many tests repeat a frame before they look. The last tests cover sprites
 * and the decoding of PNG and JPEG files.
 */
#include "base/Errors.h"
#include "base/io/Files.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Display.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/pictures/Codecs.h"
#include "engine/graphics/pictures/Picture.h"
#include "engine/graphics/pictures/PictureCache.h"
#include "engine/graphics/pictures/Svg.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

namespace Motor {
namespace {

/// Keeps what is written to each texture.
struct MemoryBackend final : RenderBackend {
    // An entry appears with the first write and goes when the texture is destroyed, so contains()
    // tells whether a texture has pixels and still lives.
    std::map<TextureId, Bitmap> Textures;
    std::vector<PixelSize> Sizes;  ///< Of the textures, as they were made.
    std::size_t Written = 0;
    int Prepared = 0;

    PixelSize OutputSize() const override { return {100, 100}; }
    TextureId CreateTexture(PixelSize size, TextureUse) override {
        Sizes.push_back(size);
        return TextureId{static_cast<std::uint32_t>(Sizes.size())};
    }
    void WriteTexture(TextureId texture, int, int, const Bitmap& pixels) override {
        // The position is ignored: a write replaces the whole bitmap, so a raster has to arrive in
        // one piece.
        Textures[texture] = pixels;
        ++Written;
    }
    void DestroyTexture(TextureId texture) override { Textures.erase(texture); }
    void Draw(const DrawList&) override {}
    void Prepare() override { ++Prepared; }
    Bitmap ReadPixels() override { return {}; }
    void Present() override {}
};

// A picture of 100 by 100 units around the given shape. The stroke-width stands before the width,
// so a search for the bare word would read 7 as the width. The name at the end is what error
// messages are expected to contain.
std::shared_ptr<Texture> Square(std::string shape = R"(<rect width="100" height="100" fill="red"/>)") {
    return Texture::FromSvg(
        R"(<svg xmlns="http://www.w3.org/2000/svg" data-border="1 2 3 4" stroke-width="7" width="100" height="100">)" +
            shape + "</svg>",
        "square");
}

class Pictures : public testing::Test {
protected:
    // Shows one picture for one frame. The raster must have its pixels by the end of FinishFrame;
    // FinishAll then completes the work left over, so the next frame finds it done whatever the
    // speed of the machine. What comes back is the raster this frame used, which may not be exact
    // yet.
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
    // Sizes 2, 4, 8 and so on to 128 are seven, enough to serve 98 frames without stretching a
    // raster more than twofold.
    EXPECT_LE(cache.RastersMade(), 7);

    for (int frame = 0; frame < 3; ++frame)
        Frame(*square, 90);
    const Raster settled = Frame(*square, 90);
    EXPECT_TRUE(settled.Exact);
    // The gutter comes first on each side, so a picture of 90 pixels fills columns 1 to 90 and
    // column 91 is empty again.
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
    // The rasters that were not warmed take 100 + 10000 + 2500 pixels against a screen of 10000.
    // The old one goes, 12500 are left, and of the two equally stale ones the larger goes, which
    // leaves 2500.
    EXPECT_FALSE(backend.Textures.contains(largeRaster.Texture));
    EXPECT_TRUE(backend.Textures.contains(smallRaster.Texture));
    EXPECT_TRUE(backend.Textures.contains(warmedRaster.Texture));
    EXPECT_EQ(cache.BytesHeld(), (100 * 100 + 50 * 50) * sizeof(Pixel)) << "the old one goes first";

    const std::size_t made = cache.RastersMade();
    // With no raster left to show meanwhile, the frame waits for the exact one.
    EXPECT_TRUE(Frame(*large, 100).Exact);
    EXPECT_EQ(cache.RastersMade(), made + 1);
}

TEST_F(Pictures, ALargeRasterThatStoodInGoesWhenOneOfNearlyItsSizeArrivesButASmallOneStays) {
    // The screen takes 100 by 100 pixels.
    const auto showSettled = [&](const Texture& texture, float side) {
        for (int frame = 0; frame < 4; ++frame)
            Frame(texture, side);
        return Frame(texture, side);
    };
    const auto large = Square();
    const Raster first = showSettled(*large, 80);
    // 84 is 5% above 80, near enough for the new raster to take the old one's place. 42 after 40
    // below is the same step, but there both are small and both stay.
    const Raster second = showSettled(*large, 84);
    EXPECT_TRUE(second.Exact);
    EXPECT_NE(second.Texture, first.Texture);
    EXPECT_FALSE(backend.Textures.contains(first.Texture));
    const Raster far = showSettled(*large, 40);
    EXPECT_TRUE(backend.Textures.contains(second.Texture)) << "not nearly the size";

    const auto small = Square();
    const Raster smallFirst = showSettled(*small, 40);
    const Raster smallSecond = showSettled(*small, 42);
    EXPECT_NE(smallSecond.Texture, smallFirst.Texture);
    EXPECT_TRUE(backend.Textures.contains(smallFirst.Texture));
    EXPECT_TRUE(backend.Textures.contains(far.Texture));
}

TEST_F(Pictures, WhereAPictureGrewIntoPlaceItsSmallerPausesGoOnceItIsShownAtJustItsSizeButWarmedOnesStay) {
    const auto showSettled = [&](const Texture& texture, float side) {
        for (int frame = 0; frame < 4; ++frame)
            Frame(texture, side);
        return Frame(texture, side);
    };
    const auto card = Square();
    cache.Warm(card->Source(), {10, 10});
    cache.FinishAll();
    const Raster paused = showSettled(*card, 40);
    const Raster settled = showSettled(*card, 84);
    EXPECT_TRUE(settled.Exact);
    cache.BeginFrame();
    EXPECT_FALSE(backend.Textures.contains(paused.Texture));
    EXPECT_EQ(cache.BytesHeld(), (10 * 10 + 84 * 84) * sizeof(Pixel)) << "the warmed one and the one shown";

    // Shown smaller again, a larger raster stands in until the exact one is made, and stays.
    const Raster shrunk = Frame(*card, 40);
    EXPECT_FALSE(shrunk.Exact);
    EXPECT_GT(shrunk.Size.Width, 40);
    EXPECT_TRUE(showSettled(*card, 40).Exact);
    cache.BeginFrame();
    EXPECT_TRUE(backend.Textures.contains(settled.Texture));
}

TEST_F(Pictures, APictureLetGoOfLosesItsRastersAtOnceOrOnceItIsNoLongerShownUntilItIsWarmedAgain) {
    const auto card = Square();
    cache.Warm(card->Source(), {30, 30});
    cache.FinishAll();
    for (int frame = 0; frame < 4; ++frame)
        Frame(*card, 50);
    const Raster shown = Frame(*card, 50);
    cache.LetGo(card->Source());
    EXPECT_EQ(backend.Textures.size(), 1u) << "the warmed one goes";
    EXPECT_TRUE(backend.Textures.contains(shown.Texture));

    Frame(*card, 50);
    // Once let go of, the raster lasts as long as frames go on showing it: the first BeginFrame
    // follows a frame that did, the second one that did not.
    cache.BeginFrame();
    EXPECT_TRUE(backend.Textures.contains(shown.Texture)) << "shown in the last frame";
    cache.BeginFrame();
    EXPECT_FALSE(cache.Holds(card->Source()));

    // Warming takes back the letting go, so frames without the picture no longer remove it.
    cache.Warm(card->Source(), {30, 30});
    cache.FinishAll();
    for (int frame = 0; frame < 5; ++frame)
        cache.BeginFrame();
    EXPECT_TRUE(cache.Holds(card->Source()));
}

TEST_F(Pictures, TwoNearSizesOfALargePictureShownTogetherAreBothKept) {
    const auto large = Square();
    // 80 and 84 are near enough that one replaces the other when they are shown in turn. If that
    // happened within a frame too, rasters would be made anew again and again, and the count below
    // would rise.
    const auto both = [&] {
        cache.BeginFrame();
        const Raster one = cache.Show(large->Source(), {80, 80}, {100, 100});
        const Raster other = cache.Show(large->Source(), {84, 84}, {100, 100});
        cache.FinishFrame();
        cache.FinishAll();
        return std::pair(one, other);
    };
    for (int frame = 0; frame < 4; ++frame)
        both();
    const std::size_t made = cache.RastersMade();
    for (int frame = 0; frame < 10; ++frame)
        both();
    const auto [one, other] = both();
    EXPECT_TRUE(one.Exact);
    EXPECT_TRUE(other.Exact);
    EXPECT_EQ(cache.RastersMade(), made);
}

TEST_F(Pictures, RastersThatNoFrameWaitsForAreMadeAFewAtATimeThoseOfWhatIsShownFirst) {
    std::vector<std::shared_ptr<Texture>> hand(12);
    std::ranges::generate(hand, [] { return Square(); });
    // Leaves out FinishAll, unlike Frame, so that rasters can stay in the making from one frame to
    // the next.
    const auto show = [&](float side) {
        cache.BeginFrame();
        for (const auto& card : hand)
            cache.Show(card->Source(), Vector2(side), Vector2(100));
        cache.FinishFrame();
    };
    // Pictures that appear are all made at once, for the frame waits for them.
    show(20);
    EXPECT_EQ(cache.RastersMade(), hand.size());
    cache.FinishAll();

    // The hand grows and settles. Each card is made again, first at the size where it is likely to stop growing and
    // then at the size where it did.
    const auto inFlight = [&] { return cache.RastersMade() - backend.Written; };
    show(28);
    EXPECT_EQ(inFlight(), 3u);
    const auto warmed = Square();
    cache.Warm(warmed->Source(), {30, 30});
    // 12 at size 20, 12 at the likely size, 12 at 28 and the warmed one: 37.
    const std::size_t all = 3 * hand.size() + 1;
    // Rasters finish in their own time, so frames are run until all have been begun; the limit
    // ends the loop if that stops happening.
    for (int frame = 0; frame < 10'000 && cache.RastersMade() < all; ++frame) {
        show(28);
        EXPECT_LE(inFlight(), 3u);
    }
    cache.FinishAll();
    EXPECT_EQ(backend.Sizes.back(), (PixelSize{30 + 2 * Svg::Gutter, 30 + 2 * Svg::Gutter})) << "warmed last";
    cache.BeginFrame();
    for (const auto& card : hand)
        EXPECT_TRUE(cache.Show(card->Source(), {28, 28}, {100, 100}).Exact);
    cache.FinishFrame();
    EXPECT_EQ(cache.RastersMade(), all);
}

TEST_F(Pictures, KnowsWhichPicturesHaveNoTransparentPixel) {
    const auto full = Square();
    // The inner square runs against the outer one, so under SVG's default fill rule the two
    // windings cancel and leave a hole.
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

TEST_F(Pictures, ALargePictureIsDrawnInBandsThatMeetWithoutASeam) {
    // Soft edges, a blur, a faded group and a gradient all cross the rows where one band meets the next, and the raster
    // is compared with one drawn whole.
    const auto large = Square(R"svg(
        <defs>
          <linearGradient id="shade" x2="0" y2="1"><stop stop-color="#fe8"/><stop offset="1" stop-color="#129"/></linearGradient>
          <filter id="soft"><feGaussianBlur stdDeviation="3"/></filter>
        </defs>
        <rect width="100" height="100" fill="url(#shade)"/>
        <circle cx="50" cy="50" r="37.3" fill="none" stroke="#000" stroke-width="1.3" filter="url(#soft)"/>
        <g opacity=".5"><path d="M3 97L49 2L97 96Z" fill="#f00"/><rect x="10" y="24.9" width="80" height="50.3"/></g>
    )svg");
    // One unit becomes 11 pixels, so the rectangle's top at 24.9 lands at 273.9, within a row, and
    // gives a soft edge.
    constexpr int Side = 1100;
    const Raster raster = Frame(*large, Side);
    const Bitmap whole = std::get<Svg>(large->Source()->Content).Rasterise({Side, Side});
    const Bitmap& banded = backend.Textures.at(raster.Texture);
    ASSERT_EQ(banded.Size, whole.Size);
    // A gradient may round a step differently in a band of its own, never by more.
    const auto near = [](Pixel a, Pixel b) {
        return std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B), std::abs(a.A - b.A)}) <= 1;
    };
    for (int y = 0; y < whole.Size.Height; ++y)
        for (int x = 0; x < whole.Size.Width; ++x)
            ASSERT_TRUE(near(banded.At(x, y), whole.At(x, y))) << "at " << x << ", " << y;
}

TEST_F(Pictures, ADamagedVectorPictureIsReportedOnceAndDrawsNothing) {
    // Without a width the picture is refused at once; an unclosed group is found when it is drawn.
    EXPECT_THROW(Texture::FromSvg(R"(<svg height="3"/>)"), Base::FormatError);
    const auto broken = Square("<g>");
    for (int frame = 0; frame < 5; ++frame)
        Frame(*broken, 10);
    EXPECT_THAT(world.TakeErrors(), testing::ElementsAre(testing::HasSubstr("square")));

    // Drawn in bands, it still fails once.
    Frame(*Square("<g>"), 1100);
    EXPECT_THAT(world.TakeErrors(), testing::ElementsAre(testing::HasSubstr("square")));
    // Ids rise, so the map's last entry is the newest texture. A picture that fails still gets
    // one, filled with empty pixels.
    EXPECT_TRUE(std::ranges::all_of(backend.Textures.rbegin()->second.Pixels, [](Pixel p) { return p == Pixel{}; }));
}

TEST_F(Pictures, ASpriteTakesItsSizeAndBorderFromTheRoot) {
    const auto sprite = Sprite::Create(Square());
    EXPECT_EQ(sprite->Bounds().Size, Vector3(1, 1, 0));
    // The four numbers of data-border are read as left, top, right, bottom.
    EXPECT_EQ(sprite->Border, (SpriteBorder{.Left = 1, .Bottom = 4, .Right = 3, .Top = 2}));
}

TEST_F(Pictures, PngFilesComeBackAsWrittenAndDamagedOnesAreRefused) {
    Bitmap bitmap({3, 2}, Pixel::Premultiplied(255, 0, 0, 128));
    bitmap.At(2, 1) = {.B = 255, .A = 255};
    Base::Bytes file = EncodePng(bitmap);
    EXPECT_EQ(DecodeBitmap(file).Pixels, bitmap.Pixels);

    // The cuts leave nothing at all, two bytes after the signature, the header as far as its
    // width, and some bytes past the header chunk, which ends at byte 33.
    for (const std::size_t length : {0, 10, 20, 45})
        EXPECT_THROW(DecodeBitmap(std::span(file).first(length)), Base::FormatError) << length;
    // A PNG keeps its width in bytes 16 to 19, highest first, so a 1 here adds 65536 and the width
    // of 3 reads 65539.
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

TEST_F(Pictures, AJpegIsDecodedAsAJpegWhateverElseItHolds) {
    // A frame header of 257 by 257 pixels, and after it a drawing of 3 by 5, which a decoder that chose by what it
    // found in the file would draw instead, at whatever size the drawing asks.
    const std::string text = "\xFF\xD8\xFF\xC0\x01\x01\x08\x01\x01\x01\x01\x03"
                             R"(<svg xmlns="http://www.w3.org/2000/svg" width="3" height="5">)"
                             R"(<rect width="3" height="5" fill="#00f"/></svg>)";
    const Base::Bytes file(text.begin(), text.end());
    EXPECT_THAT([&] { DecodeBitmap(file); }, testing::ThrowsMessage<Base::FormatError>(testing::HasSubstr("damaged")));
}

}  // namespace
}  // namespace Motor
