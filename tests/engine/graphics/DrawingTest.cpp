/*
 * Builds small scenes, draws them into an offscreen window and checks single pixels, along with
 * counts of triangles, frames and rasters where the pixels alone can't tell how a picture came
 * about. The fixture's camera shows ten pixels to a unit, so a picture at the origin covers pixels
 * 30 to 69 each way. Pixels are counted from the top left, while positions in the scene and on a
 * canvas grow upwards. Reading a colour captures the window anew, so a change to the scene shows
 * in the next check without any further step.
 */
#include "base/io/Files.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/CanvasRawImage.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Composer.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Warming.h"
#include "engine/graphics/pictures/Codecs.h"
#include "engine/graphics/pictures/PictureCache.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/text/TextMesh.h"
#include "support/base/Paths.h"
#include "support/engine/Offscreen.h"
#include "support/engine/Quad.h"
#include "support/engine/World.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace Motor {
namespace {

/// A screen of 100 by 100 pixels that shows 10 by 10 units, and pictures of 4 by 4 units.
class Drawing : public testing::Test {
protected:
    // The members exist by the time this body runs, so the pictures and the camera go into a world
    // that is already there. The camera keeps its default size, and the tests' pixel positions
    // rest on that.
    Drawing() {
        Screen::Configure(100, 100);
        AddPicture("white", R"(<rect width="400" height="400" fill="white"/>)");
        AddPicture("corner",
                   R"(<rect width="400" height="400" fill="blue"/><rect width="200" height="200" fill="red"/>)");
        camera = Build(R"({"tag": "MainCamera", "Camera": {}})").GetComponent<Camera>();
    }

    static void AddPicture(const std::string& name, const std::string& shapes) {
        Resources::AddFile(name + ".svg",
                           R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">)" + shapes + "</svg>");
    }

    static SceneObject& Build(std::string_view json) { return Template::Parse(json)->Instantiate(); }

    // Places the picture at the origin. Of two shown alike, the later call lies on top, so the
    // order of calls matters to a test.
    static SpriteRenderer& Show(std::string_view picture, Color color = Color::White) {
        auto& renderer = SceneObject::Create().AddComponent<SpriteRenderer>();
        renderer.Sprite = Resources::Require<Sprite>(picture);
        renderer.Color = color;
        return renderer;
    }

    /// "rgb", a hexadecimal digit each, of the pixel counted from the top left.
    std::string ColorAt(int x, int y) {
        // Adding 9 before dividing by 17 rounds to about the nearest digit, which absorbs small
        // differences in blending: 128 gives 137 / 17 = 8, and 255 gives 264 / 17 = 15, an "f".
        const Pixel pixel = window.Capture().At(x, y);
        return fmt::format("{:x}{:x}{:x}", (pixel.R + 9) / 17, (pixel.G + 9) / 17, (pixel.B + 9) / 17);
    }

    /// How many pixels are neither black nor white.
    int GrayPixels() {
        // Green alone is enough to judge by, as the pictures counted are white on black. The
        // margin of 4 at both ends forgives rounding.
        return std::ranges::count_if(window.Capture().Pixels, [](Pixel pixel) { return pixel.G > 4 && pixel.G < 251; });
    }

    // Members are destroyed in reverse order, so the window goes before the world.
    Testing::World world;
    Testing::Offscreen window{{100, 100}};
    Ref<Camera> camera;
};

TEST_F(Drawing, OrdersByLayerThenOrderThenDistanceThenAge) {
    SortingLayers::Instance().Names = {"Default", "Front"};
    SpriteRenderer& red = Show("white", Color::Red);
    SpriteRenderer& blue = Show("white", Color::Blue);
    // Turning red off and on again must not make it the younger of the two: age counts from
    // creation, so blue stays on top.
    red.SetEnabled(false);
    red.SetEnabled(true);
    EXPECT_EQ(ColorAt(50, 50), "00f");
    // Each change from here on is settled by a stronger rule than the one before: distance beats
    // age, order beats distance, and the layer beats order.
    blue.GetTransform().SetPosition({0, 0, 1});
    EXPECT_EQ(ColorAt(50, 50), "f00");
    blue.SortingOrder = 1;
    EXPECT_EQ(ColorAt(50, 50), "00f");
    red.SortingLayer = "Front";
    EXPECT_EQ(ColorAt(50, 50), "f00");
    red.Color.A = 0.4f;
    // Red at 0.4 over blue leaves 0.4 * 255 = 102 of red and 153 of blue, the digits 6 and 9.
    EXPECT_EQ(ColorAt(50, 50), "609");
    // The member pointer serves as the predicate, so batches with a nonzero index count are
    // counted. Both pictures share a texture and must go out in one.
    EXPECT_EQ(std::ranges::count_if(window.Display().List().Batches(), &DrawList::Batch::IndexCount), 1);
}

TEST_F(Drawing, LeavesOutWhatIsTurnedAwayButMirrorsANegativeScale) {
    SpriteRenderer& picture = Show("corner");
    EXPECT_EQ(ColorAt(35, 35), "f00");
    EXPECT_EQ(ColorAt(65, 35), "00f");
    EXPECT_TRUE(picture.Visible());

    picture.GetTransform().SetLocalScale({-1, 1, 1});
    EXPECT_EQ(ColorAt(65, 35), "f00");
    // At 60 degrees the width shrinks to cos 60 = 0.5 of itself, pixels 40 to 59, so 55 still
    // shows the mirrored red and 65 is bare.
    picture.GetTransform().SetEulerAngles({0, 60, 0});
    EXPECT_EQ(ColorAt(55, 35), "f00");
    EXPECT_EQ(ColorAt(65, 35), "000");
    // A half turn shows the picture's back, which is left out. The scale is still -1 here, so
    // mirroring must not be mistaken for turning away, nor make up for it.
    picture.GetTransform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(ColorAt(45, 35), "000");
    EXPECT_FALSE(picture.Visible());

    picture.GetTransform().SetEulerAngles({});
    picture.GetTransform().SetLocalScale({});
    EXPECT_EQ(ColorAt(50, 50), "000");
}

TEST_F(Drawing, WhatAnOpaquePictureHidesWhollyIsNotDrawnButStaysVisible) {
    AddPicture("square", R"(<rect x="100" y="100" width="200" height="200" fill="white"/>)");
    SpriteRenderer& under = Show("square");
    under.GetTransform().SetLocalScale(Vector3(3));
    SpriteRenderer& cover = Show("white", Color::Green);
    cover.GetTransform().SetLocalScale(Vector3(3));
    // Of the triangles drawn, six for a picture.
    const auto corners = [&] {
        window.Capture();
        std::size_t count = 0;
        for (const DrawList::Batch& batch : window.Display().List().Batches())
            count += batch.IndexCount;
        return count;
    };
    // Both pictures reach beyond the view, yet only the cover's two triangles are drawn. Visible()
    // still answers true for the hidden one, so it tells whether a picture is in view and not
    // whether it was drawn.
    EXPECT_EQ(corners(), 6);
    EXPECT_EQ(ColorAt(35, 35), "0f0");
    EXPECT_TRUE(under.Visible());

    // Beyond the view nothing is drawn, so a cover needs to reach only its edges.
    cover.GetTransform().SetLocalScale({2.5f, 2.5f, 1});
    // At 2.5 the cover spans 10 units, just the view, while the picture below spans 12 and sticks
    // out where nobody sees it.
    EXPECT_EQ(corners(), 6);
    // Each entry breaks one condition for hiding, after which both pictures are drawn, 12 corners
    // in all. The loop then puts everything back, so the entries don't build on each other.
    const auto changes = std::to_array<std::pair<const char*, std::function<void()>>>({
        {"translucent", [&] { cover.Color.A = 0.99f; }},
        {"turned",
         [&] {
             // Turned by 10 degrees the cover still reaches every corner of the view, as 50 * (cos
             // 10 + sin 10) is about 58 of its 60 pixels. It doesn't count as a cover all the
             // same, because it is no longer upright.
             cover.GetTransform().SetEulerAngles({0, 0, 10});
         }},
        {"shifted",
         [&] {
             // The left edge moves from -6 to -3, while the view begins at -5.
             cover.GetTransform().SetPosition({3, 0, 0});
         }},
        {"small", [&] { cover.GetTransform().SetLocalScale(Vector3(0.9f)); }},
        {"with holes", [&] { cover.Sprite = Resources::Require<Sprite>("square"); }},
        {"under", [&] { cover.SortingOrder = -1; }},
    });
    for (const auto& [name, change] : changes) {
        change();
        EXPECT_EQ(corners(), 12) << name;
        cover.Color = Color::Green;
        cover.Sprite = Resources::Require<Sprite>("white");
        cover.SortingOrder = 0;
        cover.GetTransform().SetPosition({});
        cover.GetTransform().SetEulerAngles({});
        cover.GetTransform().SetLocalScale(Vector3(3));
    }

    // A mesh hides what lies under it only when its triangles fill its rectangle.
    cover.Object().SetActive(false);
    auto& mesh = *Build(R"({"scale": 12, "MeshRenderer": {}})").GetComponent<MeshRenderer>();
    mesh.Properties = {Color::Green, Resources::Require<Texture>("white")};
    mesh.Mesh = Testing::Quad();
    EXPECT_EQ(corners(), 6);
    // One triangle is left, covering half the rectangle, so the picture below is drawn again: 3 +
    // 6 = 9.
    mesh.Mesh->Triangles.resize(3);
    EXPECT_EQ(corners(), 9);
}

TEST_F(Drawing, CamerasDrawTheirLayersIntoTheirViewportsByDepth) {
    Show("white", Color::Red);
    SpriteRenderer& blue = Show("white", Color::Blue);
    blue.Object().SetLayer(31);
    blue.GetTransform().SetLocalScale(Vector3(5));
    // A mask holds one bit for a layer, so 1 lets this camera see layer 0 only and leaves the blue
    // picture on layer 31 to the second camera.
    camera->CullingMask = 1;
    Camera& half = *Build(R"({"Camera": {"Viewport": [0, 0, 1, 0.5], "Depth": 1}})").GetComponent<Camera>();
    EXPECT_EQ(ColorAt(50, 45), "f00");
    EXPECT_EQ(ColorAt(50, 55), "00f");
    // Drawn first now, the half camera is painted over by the main one, whose red picture reaches
    // down to row 69.
    half.Depth = -1;
    EXPECT_EQ(ColorAt(50, 55), "f00");
}

TEST_F(Drawing, ACameraWhoseViewportEndsInsideAPixelDrawsAtItsOwnScaleAndPlace) {
    // An area sliding in from the left, 40.3 pixels of it on the screen so far.
    const Camera& area = *Build(R"({"Camera": {"Viewport": [0.597, 0, 0.403, 1]}})").GetComponent<Camera>();
    // The area begins at 59.7 and is rounded to whole pixels, 60 to 100. The scale must still be
    // the camera's 10 pixels a unit, and its centre must stay at 59.7 + 20.15 = 79.85 instead of
    // moving to 80, which the tolerance below would catch.
    const View view = Composer::ScreenViewOf(area, {0, 0, 100, 100});
    EXPECT_EQ(view.Area, (PixelRect{60, 0, 40, 100}));
    EXPECT_FLOAT_EQ(view.PixelsPerUnit.x, 10);
    EXPECT_FLOAT_EQ(view.PixelsPerUnit.y, 10);
    for (const float x : {-1.9f, 0.0f, 2.0f}) {
        const Vector3 point(x, 1, 0);
        EXPECT_NEAR((view.WorldToPixels * glm::vec4(point, 1)).x, area.WorldToScreenPoint(point).x, 1e-3f) << x;
    }
}

TEST_F(Drawing, ACameraDrawsIntoATextureThatAnotherShows) {
    Show("corner").Object().SetLayer(3);
    camera->CullingMask = 1;
    // The mask 8 is bit 3, the layer of the corner picture. A size of 2 shows 4 units, so the
    // picture fills the texture exactly.
    Camera& inner = *Build(R"({"Camera": {"OrthographicSize": 2, "CullingMask": 8}})").GetComponent<Camera>();
    inner.TargetTexture = Texture::CreateTarget(800, 800);
    world.Add<SpriteRenderer>().Sprite = Sprite::Create(inner.TargetTexture);
    // The 800 pixels of the target make a sprite of 8 units, pixels 10 to 89, so these two lie
    // inside its left corners.
    EXPECT_EQ(ColorAt(15, 15), "f00");
    EXPECT_EQ(ColorAt(15, 85), "00f");
}

TEST_F(Drawing, MeshesTakeThePropertyBlockBeforeTheMaterial) {
    Resources::AddFile("tinted.material", R"({"Color": "magenta", "MainTexture": "corner"})");
    auto& renderer = *Build(R"({"scale": 4, "MeshRenderer": {"Material": "tinted"}})").GetComponent<MeshRenderer>();
    renderer.Mesh = Testing::Quad();
    EXPECT_EQ(ColorAt(35, 35), "f00");
    // Red texture times blue gives black. The renderer changes a copy of its own, so the shared
    // material must still be magenta afterwards.
    renderer.OwnMaterial().Color = Color::Blue;
    EXPECT_EQ(ColorAt(35, 35), "000");
    EXPECT_EQ(Resources::Require<Material>("tinted")->Color, Color::Magenta);
    renderer.Properties = {Color::Green, Resources::Require<Texture>("white")};
    EXPECT_EQ(ColorAt(35, 35), "0f0");

    // This index points past the quad's vertices. The mesh must be reported once and not read out
    // of range.
    renderer.Mesh->Triangles.back() = 4;
    world.Step();
    EXPECT_THAT(world.TakeErrors(), testing::ElementsAre(testing::HasSubstr("miss its vertices")));
}

TEST_F(Drawing, UprightPicturesAreSharpAtAnySizeAndTurnedOnesHaveSmoothEdges) {
    AddPicture("square", R"(<rect x="100" y="100" width="200" height="200" fill="white"/>)");
    Transform& square = Show("square").GetTransform();
    // The offset is 0.37 and 0.51 of a pixel, so edges drawn just where they fall would blend into
    // gray.
    square.SetPosition({0.037f, 0.051f, 0});
    for (const float scale : {1.0f, 2.0f, 0.5f}) {
        square.SetLocalScale(Vector3(scale));
        EXPECT_EQ(GrayPixels(), 0) << scale;
    }
    square.Object().SetActive(false);
    Show("white").GetTransform().SetEulerAngles({0, 0, 10});
    // The turned square has some 160 pixels of edge, so well over 80 of them should be blended.
    EXPECT_GT(GrayPixels(), 80);
}

TEST_F(Drawing, APictureOfLowResolutionIsStretchedFromFewPixelsAndKeepsItsEdges) {
    const auto add = [](const std::string& name, std::string_view resolution, std::string_view shapes) {
        Resources::AddFile(name + ".svg", fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" )"
                                                      R"(height="400" data-resolution="{}">{}</svg>)",
                                                      resolution, shapes));
    };
    add("smooth", ".25", R"(<rect width="400" height="400" fill="white"/>)");
    add("across", "1 0",
        R"(<rect width="200" height="400" fill="red"/><rect x="200" width="200" height="400" fill="blue"/>)");
    PictureCache& pictures = window.Display().Pictures();

    // 40 by 40 pixels, from 30 to 69 each way.
    SpriteRenderer& smooth = Show("smooth");
    window.Capture();
    // A quarter of the 40 pixels shown makes 10 each way. Stretched back to full size, the
    // outermost pixels must still be pure white and not fade into the background.
    EXPECT_EQ(pictures.BytesHeld(), 10 * 10 * sizeof(Pixel));
    for (const int edge : {30, 69}) {
        EXPECT_EQ(ColorAt(edge, 50), "fff") << edge;
        EXPECT_EQ(ColorAt(50, edge), "fff") << edge;
    }
    EXPECT_EQ(ColorAt(29, 50), "000");
    EXPECT_EQ(ColorAt(50, 70), "000");

    smooth.Object().SetActive(false);
    Show("across");
    window.Capture();
    // Full resolution across and none down leaves one row of 40 pixels. The first picture's 100
    // stay in the cache although its object is inactive.
    EXPECT_EQ(pictures.BytesHeld(), (10 * 10 + 40) * sizeof(Pixel));
    for (const int row : {30, 50, 69}) {
        EXPECT_EQ(ColorAt(49, row), "f00") << row;
        EXPECT_EQ(ColorAt(50, row), "00f") << row;
    }
}

TEST_F(Drawing, AFrameIsDrawnOnlyIfItDiffersAndNotWhilePaused) {
    SpriteRenderer& picture = Show("white");
    TextMesh& label = world.Add<TextMesh>();
    label.Text = "Still";
    window.Capture();
    // Counts only the frames really drawn among those stepped. The capture above has drawn the
    // scene once already, so an unchanged scene gives 0.
    const auto drawnIn = [&](int frames) {
        const std::size_t before = window.Display().FramesDrawn();
        world.StepFrames(frames);
        return window.Display().FramesDrawn() - before;
    };
    EXPECT_EQ(drawnIn(10), 0);
    label.Text = "Moved";
    EXPECT_EQ(drawnIn(10), 1);
    Engine::Instance().SetPaused(true);
    picture.Color = Color::Red;
    EXPECT_EQ(drawnIn(10), 0);
    Engine::Instance().SetPaused(false);
    // The colour changed during the pause was not lost, only held back until now.
    EXPECT_EQ(drawnIn(10), 1);
}

TEST_F(Drawing, AWarmedPictureIsNotRasterisedAgainToBeShownAndOnlyOnceToBeTurned) {
    SpriteRenderer& picture = Show("corner");
    picture.Object().SetActive(false);
    Warm(picture.Object());
    PictureCache& pictures = window.Display().Pictures();
    pictures.FinishAll();
    EXPECT_EQ(pictures.RastersMade(), 1);

    picture.Object().SetActive(true);
    window.Capture();
    EXPECT_EQ(pictures.RastersMade(), 1);
    // Twelve angles from 0 to 77 share one further raster between them. The range stops short of
    // 90 degrees, where the picture would be seen edge on.
    for (float angle = 0; angle < 80; angle += 7) {
        picture.GetTransform().SetEulerAngles({0, angle, angle});
        world.StepFrames(4);
    }
    EXPECT_EQ(pictures.RastersMade(), 2);
}

TEST_F(Drawing, WarmingSaysOnceThePictureIsMadeAndOneWarmedTurnedIsShownTurnedFromThatRaster) {
    SpriteRenderer& picture = Show("corner");
    picture.Object().SetActive(false);
    PictureCache& pictures = window.Display().Pictures();
    Warm(picture.Object(), 1, Pose::Turned);
    pictures.FinishAll();
    // Asking again starts no second raster; the answer now tells that the picture is ready.
    EXPECT_TRUE(Warm(picture.Object(), 1, Pose::Turned));
    EXPECT_EQ(pictures.RastersMade(), 1);

    picture.GetTransform().SetEulerAngles({0, 0, 30});
    picture.Object().SetActive(true);
    world.StepFrames(4);
    EXPECT_EQ(pictures.RastersMade(), 1) << "the finer raster that a turned picture takes was the one made ahead";
}

TEST_F(Drawing, TextIsDrawnInItsColorTimesTheMaterialsAndReportsNewGlyphs) {
    int rebuilds = 0;
    Font::TextureRebuilt() += [&](Font&) { ++rebuilds; };
    Build(R"({"TextMesh": {"Text": "I", "Font": "fonts/Lato-Black", "FontSize": 80, "Anchor": "MiddleCenter",
                           "Color": "yellow", "Material": {"Color": "cyan"}}})");
    // Yellow times cyan leaves green alone.
    EXPECT_EQ(ColorAt(50, 25), "0f0");
    EXPECT_EQ(ColorAt(50, 75), "0f0");
    EXPECT_EQ(ColorAt(50, 85), "000");
    // Three captures needed the glyph, but it was added to the font's texture just once.
    EXPECT_EQ(rebuilds, 1);
    EXPECT_THAT(Resources::Require<Font>("fonts/Lato-Black")->CachedCharacters(),
                testing::ElementsAre(testing::FieldsAre(U'I', 80)));
}

TEST_F(Drawing, TextAtRestIsDrawnPixelForPixelAsBefore) {
    // Sizes and places between whole pixels, at both the finest and the coarsest placing of glyphs.
    Build(R"({"TextMesh": {"Text": "Quib Hearts\n0123 \u2665", "Font": "fonts/Lato-Bold", "FontSize": 13,
                           "CharacterSize": 0.37, "Anchor": "UpperLeft"},
              "Transform": {"LocalPosition": [-4.93, 4.71, 0]}})");
    Build(R"({"TextMesh": {"Text": "Big", "Font": "fonts/Lato-Regular", "FontSize": 60, "CharacterSize": 0.7,
                           "Anchor": "LowerRight", "Color": "ivory"},
              "Transform": {"LocalPosition": [4.87, -4.66, 0]}})");
    const auto expected = Testing::SourceDirectory() / "tests/engine/graphics/text-at-rest.png";
    const Bitmap drawn = window.Capture();
    const Bitmap before = DecodeBitmap(Base::ReadFile(expected));
    // The sizes must agree first, as the comparison below stops at the end of the shorter picture
    // and would pass a cropped one.
    ASSERT_EQ(drawn.Size, before.Size);
    EXPECT_EQ(std::ranges::mismatch(drawn.Pixels, before.Pixels).in1 - drawn.Pixels.begin(),
              static_cast<std::ptrdiff_t>(drawn.Pixels.size()))
        << "the first pixel that differs";
}

TEST_F(Drawing, ACanvasFillsFadesAndShadowsItsGraphicsOverTheCameras) {
    Show("white", Color::Green).SortingOrder = 100;
    Build(R"({"Canvas": {}, "children": {
        "Clock": {"RectTransform": {"SizeDelta": [40, 40]},
                  "CanvasImage": {"Color": "red", "FillMethod": "Radial", "FillAmount": 0.5}},
        "Bar": {"RectTransform": {"AnchorMin": [0, 0.9], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
                "CanvasGroup": {"Alpha": 0.8}, "CanvasImage": {"FillAmount": 0.3},
                "Shadow": {"EffectColor": "blue", "EffectDistance": [0, -10]}}}})");
    // The canvas lies over the green picture in spite of its order of 100. Half the radial fill
    // reaches this corner and leaves the upper left to the green.
    EXPECT_EQ(ColorAt(68, 68), "f00");
    EXPECT_EQ(ColorAt(45, 35), "0f0");
    // The bar takes the top 10 rows and is filled to column 30. White at an alpha of 0.8 over
    // black gives 204, the digit "c"; its shadow, 10 pixels lower, is cut and faded alike.
    EXPECT_EQ(ColorAt(28, 5), "ccc");
    EXPECT_EQ(ColorAt(32, 5), "000");
    EXPECT_EQ(ColorAt(28, 15), "00c");
}

TEST_F(Drawing, AnOverrideSpriteIsDrawnAndMeasuredInPlaceOfTheSpriteUntilCleared) {
    Resources::AddFile("tall.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="400">)"
                                   R"(<rect width="200" height="400" fill="lime"/></svg>)");
    const SceneObject& canvas = Build(R"({"Canvas": {}, "children": {"Icon": {"RectTransform": {"SizeDelta": [40, 40]},
        "CanvasImage": {"Sprite": "corner", "PreserveAspect": true}}}})");
    CanvasImage& image = *canvas.GetComponentInChildren<CanvasImage>();
    EXPECT_EQ(ColorAt(35, 35), "f00");
    EXPECT_EQ(ColorAt(35, 65), "00f");

    // A picture of 200 by 400 fits the 40 by 40 square as 20 by 40, columns 40 to 59, so column 35
    // falls outside it.
    image.OverrideSprite = Resources::Require<Sprite>("tall");
    EXPECT_EQ(image.PreferredSize(), Vector2(200, 400));
    EXPECT_EQ(ColorAt(50, 35), "0f0");
    EXPECT_EQ(ColorAt(35, 35), "000") << "kept to the override's proportions";

    image.OverrideSprite = nullptr;
    EXPECT_EQ(image.PreferredSize(), Vector2(400, 400));
    EXPECT_EQ(ColorAt(35, 35), "f00");
}

TEST_F(Drawing, ARawImageStretchesItsTextureOverItsRectangleInItsColor) {
    const SceneObject& canvas = Build(R"({"Canvas": {}, "children": {
        "Wide": {"RectTransform": {"SizeDelta": [60, 20]}, "CanvasRawImage": {"Texture": "corner", "Color": "#808080"}},
        "Plain": {"RectTransform": {"AnchoredPosition": [0, 30], "SizeDelta": [20, 10]},
                  "CanvasRawImage": {"Color": "red"}}}})");
    EXPECT_EQ(canvas.GetComponentInChildren<CanvasRawImage>()->PreferredSize(), Vector2(400, 400));
    // The square texture is stretched over columns 20 to 79 and rows 40 to 59, so its red quarter
    // ends at 50 both ways. The gray tint halves each colour: 255 becomes 128, the digit 8.
    EXPECT_EQ(ColorAt(22, 42), "800");
    EXPECT_EQ(ColorAt(48, 48), "800");
    EXPECT_EQ(ColorAt(52, 48), "008");
    EXPECT_EQ(ColorAt(78, 58), "008");
    EXPECT_EQ(ColorAt(18, 50), "000");
    EXPECT_EQ(ColorAt(50, 38), "000");
    // Without a texture the rectangle is filled with the plain colour. Moving it up by 30 puts it
    // at rows 15 to 24.
    EXPECT_EQ(ColorAt(50, 22), "f00");
}

}  // namespace
}  // namespace Motor
