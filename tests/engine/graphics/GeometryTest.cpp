/*
 * Checks the arithmetic behind the picture without drawing one: camera mapping, mesh coverage, ray
 * hits, text measures and canvas layout. Scenes are built from JSON or through the world, and then
 * asked directly for points, bounds or rectangles. Screen positions count from the bottom left of
 * a screen of 400 by 200 pixels.
 */
#include "engine/canvas/CanvasText.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Template.h"
#include "engine/text/TextMesh.h"
#include "support/engine/Quad.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Motor {
namespace {

using testing::ElementsAre;

// Compares x and y only, so it takes vectors of two or three parts and says nothing about depth.
MATCHER_P2(Near, x, y, "") {
    *result_listener << "it is " << arg.x << ", " << arg.y;
    return std::abs(arg.x - x) < 1e-3f && std::abs(arg.y - y) < 1e-3f;
}

class Geometry : public testing::Test {
protected:
    Geometry() { Screen::Configure(400, 200); }

    static SceneObject& Build(std::string_view json) { return Template::Parse(json)->Instantiate(); }

    Testing::World world;
};

TEST_F(Geometry, ACameraMapsItsViewportAndIgnoresItsScale) {
    const auto camera = Build(R"({"position": [1, 2, -10], "scale": 3,
                                  "Camera": {"OrthographicSize": 10, "Viewport": [0.5, 0, 0.5, 0.5]}})")
                            .GetComponent<Camera>();
    // The viewport covers x from 200 to 400 and y from 0 to 100. Its 100 pixels of height show 20
    // units, so a unit is 5 pixels and the camera's own place falls on the centre, (300, 50). The
    // scale of 3 would change all of this if it counted.
    EXPECT_THAT(camera->WorldToScreenPoint({1, 2, 0}), Near(300, 50));
    EXPECT_THAT(camera->WorldToViewportPoint({21, -8, 0}), Near(1, 0));
    EXPECT_THAT(camera->ScreenToWorldPoint({200, 100, 0}), Near(-19, 12));
    // After a quarter turn the screen's right is the world's up, so 100 pixels to the right of the
    // centre lead 20 units up from (1, 2).
    camera->GetTransform().SetEulerAngles({0, 0, 90});
    EXPECT_THAT(camera->ScreenToWorldPoint({400, 50, 0}), Near(1, 22));
}

TEST_F(Geometry, AMeshFillsItsBoundsWhenItsTrianglesCoverThemOnceOver) {
    // A grid of 3 by 3 cells, two triangles each, as a nine-slice has.
    const auto grid = [](std::initializer_list<int> cells) {
        Mesh mesh;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                mesh.Vertices.emplace_back(x, y * 0.5f, 0);
                mesh.TextureCoordinates.emplace_back();
            }
        for (const int cell : cells) {
            // Turns a cell into its lower left vertex, with 4 vertices to a row: cell 5 is in row
            // 1, column 2, so it starts at 1 * 4 + 2 = 6.
            const int corner = cell / 3 * 4 + cell % 3;
            mesh.Triangles.insert(mesh.Triangles.end(),
                                  {corner, corner + 4, corner + 1, corner + 1, corner + 4, corner + 5});
        }
        return mesh;
    };
    EXPECT_TRUE(Testing::Quad()->FillsBounds());
    EXPECT_TRUE(grid({0, 1, 2, 3, 4, 5, 6, 7, 8}).FillsBounds());
    EXPECT_FALSE(grid({0, 1, 2, 3, 5, 6, 7, 8}).FillsBounds()) << "hollow";
    // The areas still add up to the whole rectangle here, so a sum of areas alone is not enough to
    // tell.
    EXPECT_FALSE(grid({0, 1, 2, 3, 4, 4, 6, 7, 8}).FillsBounds()) << "a cell twice and one missing";
    EXPECT_FALSE(grid({}).FillsBounds());

    Mesh bent = *Testing::Quad();
    bent.Vertices[0].z = 1;
    EXPECT_FALSE(bent.FillsBounds());
    Mesh broken = *Testing::Quad();
    // An index without a vertex must give a plain false.
    broken.Triangles.back() = 9;
    EXPECT_FALSE(broken.FillsBounds());
}

TEST_F(Geometry, RaysHitTurnedBoxesNearestFirst) {
    const auto camera = Build(R"({"Camera": {"OrthographicSize": 10}})").GetComponent<Camera>();
    SceneObject& boxes = Build(R"({"children": {
        "Far": {"position": [0, 0, 5], "scale": [-8, 8], "BoxCollider": {}},
        "Slanted": {"rotation": 45, "BoxCollider": {"Size": [10, 1, 0]}},
        "Off": {"BoxCollider": {"Enabled": false}},
        "Shrunk": {"position": [1, 1], "scale": 0, "BoxCollider": {"Size": [50, 50, 1]}}}})");
    const auto namesAt = [&](Vector2 screen) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : Physics::RaycastAll(camera->ScreenPointToRay(screen)))
            names.push_back(hit.Collider->Object().Name);
        return names;
    };
    // Ten pixels make a unit, with the origin at (200, 100). The three points after this one are
    // (3, 3), along the slanted box, (3, -3), across it, and (5, 0), beyond the far box's half
    // width of 4. The disabled box and the one scaled to nothing must never turn up.
    EXPECT_THAT(namesAt({200, 100}), ElementsAre("Slanted", "Far"));
    EXPECT_THAT(namesAt({230, 130}), ElementsAre("Slanted", "Far"));
    EXPECT_THAT(namesAt({230, 70}), ElementsAre("Far"));
    EXPECT_THAT(namesAt({250, 100}), ElementsAre());
    EXPECT_THAT(Physics::Raycast(camera->ScreenPointToRay({230, 70}))->Point, Near(3, -3));
    boxes.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay({200, 100})));
}

TEST_F(Geometry, TextBoundsFollowEveryChangeAtOnceEvenWhileInactive) {
    TextMesh& text = *Build(R"({"active": false, "scale": [1, 2],
                                "TextMesh": {"FontSize": 96, "CharacterSize": 0.1, "Anchor": "LowerLeft"}})")
                          .GetComponent<TextMesh>();
    // Leaves the words in the text, so later checks of the bounds measure whatever was asked for
    // last.
    const auto widthOf = [&](std::string words) {
        text.Text = std::move(words);
        return text.Bounds().Size.x;
    };
    EXPECT_EQ(widthOf(""), 0);
    EXPECT_LT(widthOf("AV"), widthOf("A") + widthOf("V") - 0.02f) << "kerning";
    EXPECT_GT(widthOf("\u265E"), 0.8f) << "from the fallback font";
    // A lone 0xFF byte is not valid UTF-8, but it still takes up room.
    EXPECT_GT(widthOf("\xFF"), 0);

    const float width = widthOf("Hearts");
    EXPECT_EQ(widthOf("of\nHearts"), width);
    // The text is still the two lines set just above. Their height is doubled by the object's
    // scale, and anchoring at the lower left makes the upper corner equal to the size.
    EXPECT_THAT(text.Bounds().Max(), Near(width, 2 * 2 * 0.96f * 1.15f));
    text.FontStyle = FontStyle::Bold;
    EXPECT_GT(text.Bounds().Size.x, width);
}

TEST_F(Geometry, CanvasTextWrapsAtSpacesAndDropsLinesThatDoNotFit) {
    CanvasText& text = world.Add<CanvasText>();
    text.FontSize = 20;
    text.Text = "one two";
    // Measured before the text is replaced, so "one two" fits this width with nothing to spare.
    const float width = text.PreferredSize().x;
    text.Text = "one two one interminable\ntwo";
    // A word wider than the room gets a line to itself and is not broken.
    EXPECT_EQ(text.Fitted({width, 100}), "one two\none\ninterminable\ntwo");
    EXPECT_EQ(text.Fitted({width, 50}), "one two\none");
    text.HorizontalOverflow = HorizontalOverflow::Overflow;
    text.VerticalOverflow = VerticalOverflow::Overflow;
    EXPECT_EQ(text.Fitted({width, 1}), text.Text);
}

TEST_F(Geometry, ALayoutGroupSharesOutMinimumPreferredAndSpareRoom) {
    SceneObject& canvas = Build(R"({"Canvas": {}, "children": {"Column": {
        "RectTransform": {"AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0, 1], "SizeDelta": [0, 200]},
        "LayoutGroup": {"Vertical": true, "ExpandHeight": false, "Spacing": 10, "LeftPadding": 5, "TopPadding": 20},
        "children": {
            "A": {"RectTransform": {}, "LayoutElement": {"MinHeight": 10, "PreferredHeight": 50}},
            "Free": {"RectTransform": {}, "LayoutElement": {"IgnoreLayout": true}},
            "B": {"RectTransform": {}, "LayoutElement": {"MinHeight": 20, "FlexibleHeight": 1}}}}}})");
    const auto element = [&](std::string_view path) { return canvas.Find(path)->GetComponent<RectTransform>(); };
    // Padding and spacing leave 200 - 20 - 10 = 170. A takes its preferred 50 and B, the only
    // flexible one, the other 120. From the top, A starts at 200 - 20 - 50 = 130.
    EXPECT_EQ(element("Column/A")->ScreenRect(), (Rect{5, 130, 395, 50}));
    EXPECT_EQ(element("Column/B")->ScreenRect(), (Rect{5, 0, 395, 120}));
    EXPECT_EQ(element("Column/Free")->ScreenRect(), (Rect{150, 50, 100, 100}));
    // Now 80 - 30 = 50 is left, between the minimum of 30 and the preferred 70. Half of the wish
    // above the minimum can be met, so A gets 10 + 40 / 2 = 30 and B keeps its 20.
    element("Column")->SetSize({105, 80});
    EXPECT_EQ(element("Column/A")->ScreenRect(), (Rect{5, 150, 100, 30}));
    EXPECT_EQ(element("Column/B")->ScreenRect(), (Rect{5, 120, 100, 20}));
}

}  // namespace
}  // namespace Motor
