/*
 * Checks how nodes with a SizeBehavior keep their margins and sizes when the root is resized, and
 * which button a touch then reaches. Tests build a screen from JSON and read it back in world
 * units through two helpers: Edges for a node's box and Pressed for the button under a finger. The
 * root is designed 24 by 18 units, and expected positions follow from how far its size departs
 * from that. Later tests turn to drawing order, colliders, error messages and the recursive layer
 * helpers.
 */
#include "ScreenTest.h"
#include "base/Errors.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "ui/controls/Button.h"
#include "ui/controls/ControlLayer.h"
#include "ui/layout/SizeBehavior.h"
#include "ui/util/GameObjectExtensions.h"

namespace {

using namespace Zarel::Ui;
using Motor::Vector2;
using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;

auto Spans(float left, float bottom, float right, float top) {
    return testing::Pointwise(FloatNear(1e-3f), std::vector{left, bottom, right, top});
}

class LayoutTest : public Testing::ScreenTest {
protected:
    /// In the world: left, bottom, right, top.
    std::vector<float> Edges(std::string_view path) const {
        // Transforms two opposite corners, measured from the anchor: a size of 2 with an anchor of
        // 1 runs from -2 to 0. Sorting the coordinates afterwards keeps left before right when a
        // quarter turn swaps them. At other angles two corners would not bound the box.
        const auto& node = Get<SizeBehavior>(path);
        const Vector2 a = node.GetTransform().TransformPoint({-node.Anchor * node.Size(), 0});
        const Vector2 b = node.GetTransform().TransformPoint({(1.0f - node.Anchor) * node.Size(), 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    /// The name of the button that a finger presses there.
    std::string Pressed(Testing::Finger::Spot spot) {
        // Buttons are asked while the finger is still down, as lifting it ends the press. Names
        // are joined, so two buttons down at once give a text that equals neither.
        std::string name;
        finger.Press(spot);
        for (const auto& button : root->GetComponentsInChildren<Button>(Motor::Inactive::Include))
            if (button->Down())
                name += button->Object().Name;
        finger.Lift();
        return name;
    }
};

class AspectTest : public LayoutTest, public testing::WithParamInterface<int> {};

// At 40 pixels to the unit these widths show 18, 24, 32 and 42 units, so the first is narrower
// than the design and the second matches it.
INSTANTIATE_TEST_SUITE_P(ScreenWidths, AspectTest, testing::Values(720, 960, 1280, 1680));

TEST_P(AspectTest, OneScreenKeepsItsMarginsAndItsButtonsCanBeHit) {
    Motor::Screen::Configure(GetParam(), 720);
    Show(R"({
        "Panel": {"SizeBehavior": {"LayoutSize": [22, 16], "AutosizingMask": "FlexibleWidth"}, "children": {
            "Close": {"position": [10, 7], "Button": {}, "ControlLayer": {},
                      "SizeBehavior": {"LayoutSize": [2, 2], "Anchor": [1, 1], "AutosizingMask": "FlexibleLeftMargin"}}}},
        "Back": {"position": [-10, 0], "SizeBehavior": {"LayoutSize": [2, 2], "AutosizingMask": "FlexibleRightMargin"}},
        "Quarter": {"position": [-5, 0],
                    "SizeBehavior": {"LayoutSize": [4, 2], "AutosizingMask": ["FlexibleLeftMargin", "FlexibleRightMargin"]}},
        "Full": {"SizeBehavior": {"LayoutSize": [24, 2], "AutosizingMask": ["FlexibleLeftMargin", "FlexibleRightMargin"]}},
        "Half": {"SizeBehavior": {"LayoutSize": [12, 2], "Anchor": [0, 0], "AutosizingMask": ["FlexibleLeftMargin", "FlexibleWidth"]}},
        "Scaled": {"scale": 2, "SizeBehavior": {"LayoutSize": [11, 1], "AutosizingMask": "FlexibleWidth"}},
        "Turned": {"position": [11, 0], "rotation": 90, "Button": {}, "ControlLayer": {},
                   "SizeBehavior": {"LayoutSize": [2, 22], "Anchor": [0, 0], "AutosizingMask": "FlexibleHeight"}},
        "Fixed": {"position": [3, 0], "SizeBehavior": {"LayoutSize": [2, 2]}}})");

    const float edge = std::max(12.0f, static_cast<float>(GetParam()) / 80);
    // By design Quarter has 5 units free on its left and 15 on its right, so the left margin takes
    // a quarter of what is free. At 1280 pixels edge is 16, and the left side lies at -16 + 28 / 4
    // = -9.
    const float quarterOfFreeSpace = -edge + (2 * edge - 4) / 4;
    EXPECT_THAT(Edges("."), Spans(-edge, -9, edge, 9));
    EXPECT_THAT(Edges("Panel"), Spans(1 - edge, -8, edge - 1, 8));
    EXPECT_THAT(Edges("Panel/Close"), Spans(edge - 4, 5, edge - 2, 7));
    EXPECT_THAT(Edges("Back"), Spans(1 - edge, -1, 3 - edge, 1));
    EXPECT_THAT(Edges("Quarter"), Spans(quarterOfFreeSpace, -1, quarterOfFreeSpace + 4, 1));
    // Full has no margins in the design, hence no proportions to share by, and stays centred.
    EXPECT_THAT(Edges("Full"), Spans(-12, -1, 12, 1));
    // Left margin and width are both 12 by design and grow alike, which holds the left side at 0.
    EXPECT_THAT(Edges("Half"), Spans(0, 0, edge, 2));
    EXPECT_THAT(Edges("Scaled"), Spans(1 - edge, -1, edge - 1, 1));
    // Turned by 90 degrees, the node's height lies along the screen's width, so FlexibleHeight is
    // what answers a wider root.
    EXPECT_THAT(Edges("Turned"), Spans(1 - edge, 0, edge - 1, 2));
    EXPECT_THAT(Edges("Fixed"), Spans(2, -1, 4, 1));
    EXPECT_EQ(Pressed({edge - 3.1f, 6}), "Close");
    EXPECT_EQ(Pressed({edge - 4.1f, 6}), "");
    EXPECT_EQ(Pressed({1.5f - edge, 1.5f}), "Turned");
    EXPECT_EQ(Pressed({edge - 1.5f, 0.5f}), "Turned");
    EXPECT_EQ(Pressed({edge - 0.5f, 0.5f}), "");
}

TEST_F(LayoutTest, TheRootGrowsWhereTheViewIsLargerAndKeepsItsDesignWhereItIsSmaller) {
    Motor::Screen::Configure(720, 720);
    // Built without Show, so that the camera is changed before the first step. The square view
    // shows 20 by 20 units: the root's height grows from 18 to 20 while its width stays at 24.
    root = Testing::MakeTouchScreen();
    Get<Motor::Camera>("../Camera").OrthographicSize = 10;
    world.Step();
    EXPECT_THAT(Edges("."), Spans(-12, -10, 12, 10));
}

TEST_F(LayoutTest, ATemplateMadeLaterCatchesUpAndFollowsFurtherChanges) {
    Show("{}");
    Motor::Template::Parse(R"({"position": [0, 8], "ResizePrefab": {},
        "SizeBehavior": {"LayoutSize": [24, 2], "AutosizingMask": ["FlexibleWidth", "FlexibleBottomMargin"]}})",
                           "Bar")
        ->Instantiate(root);
    world.Step();
    EXPECT_THAT(Edges("Bar"), Spans(-16, 7, 16, 9));

    Get<SizeBehavior>(".").SetSize({30, 20});
    // No step lies between, so SetSize has to pass the change on at once. The root's top rises
    // from 9 to 10 and Bar goes with it at its height of 2, as only the bottom margin gives way.
    EXPECT_THAT(Edges("Bar"), Spans(-15, 8, 15, 10));
    Get<SizeBehavior>(".").ResizeChildren = false;
    Get<SizeBehavior>(".").SetSize({10, 10});
    EXPECT_THAT(Edges("Bar"), Spans(-15, 8, 15, 10));
}

TEST_F(LayoutTest, EachLaterResizeIsSharedOutByTheDesignSizes) {
    // Half the root at first; of a further growth it takes 12 / (24 + 4) parts, as it now begins 4 units further out
    // than it was designed to.
    Show(R"({"Half": {"position": [-12, 0], "SizeBehavior": {"LayoutSize": [12, 2], "Anchor": [0, 0],
                      "AutosizingMask": ["FlexibleWidth", "FlexibleRightMargin"]}}})");
    EXPECT_THAT(Edges("Half"), Spans(-16, 0, 0, 2));
    Get<SizeBehavior>(".").SetSize({40, 18});
    // Of the 8 units of growth Half gets 3.43, so its right edge ends near -0.57; an even split
    // would have left it at 0.
    EXPECT_THAT(Edges("Half"), Spans(-20, 0, -20 + 16 + 8 * 12.0f / 28, 2));
}

TEST_F(LayoutTest, AnEmptySpanKeepsItsSizeAndANodeNotYetCreatedTakesTheSizeGiven) {
    Show(R"({"Line": {"SizeBehavior": {"LayoutSize": [0, 2], "AutosizingMask": "FlexibleWidth"}},
             "Hidden": {"active": false, "SizeBehavior": {"LayoutSize": [4, 4]}}})");
    // A width of 0 cannot grow in proportion, so the left margin of 12 holds and the line stands
    // at -16 + 12 = -4.
    EXPECT_THAT(Edges("Line"), Spans(-4, -1, -4, 1));

    // Hidden has not been active yet, and its first activation must not put the LayoutSize of 4 by
    // 4 over this size.
    Get<SizeBehavior>("Hidden").SetSize({6, 2});
    At("Hidden").SetActive(true);
    EXPECT_EQ(Get<SizeBehavior>("Hidden").Size(), Vector2(6, 2));
}

TEST_F(LayoutTest, TouchesReachWhatIsDrawnOnTop) {
    Show(R"({
        "First": {"SizeBehavior": {"LayoutSize": [8, 8]}, "Button": {}, "SpriteRenderer": {}, "children": {
            "Inner": {"position": [4, 0], "SizeBehavior": {"LayoutSize": [2, 2]}, "Button": {}, "ControlLayer": {"LayerName": "Back"}}}},
        "Second": {"rotation": 45, "SizeBehavior": {"LayoutSize": [14, 1]}, "Button": {}, "ControlLayer": {}}})");
    EXPECT_EQ(Pressed({0, 0}), "First");
    EXPECT_EQ(Pressed({-4, 4}), "First");
    // Inner reaches from 3 to 5 but First ends at 4. Within First the child wins in spite of its
    // Back layer; beyond 4 it is not reached, though its own box goes on.
    EXPECT_EQ(Pressed({3.5f, 0}), "Inner");
    EXPECT_EQ(Pressed({4.5f, 0}), "");
    EXPECT_EQ(Pressed({4.5f, 4.5f}), "Second");

    Zarel::Util::AdjustSortingOrderRecursively(At("First"), -1);
    EXPECT_EQ(Pressed({0, 0}), "Second");
    EXPECT_EQ(Pressed({2, -2}), "First");
    // The layer outranks the order: First is still one step lower in order, yet Front puts it
    // above Second.
    Zarel::Util::SetSortingLayerRecursively(At("First"), "Front");
    EXPECT_EQ(Pressed({0, 0}), "First");

    Get<Button>("First").SetDisabled(true);
    // A disabled parent shuts off its children too, but does not block what lies beneath it.
    EXPECT_EQ(Pressed({3.5f, 0}), "");
    EXPECT_EQ(Pressed({0, 0}), "Second");
    At("Second").SetActive(false);
    EXPECT_EQ(Pressed({0, 0}), "");
}

TEST_F(LayoutTest, ASceneOfCollidersGivesTheTouchToTheNearestTurnedBox) {
    Show(R"({
        "Table": {"Size3D": {"LayoutSize": [12, 12], "Camera3D": "/Camera"}, "SpriteRenderer": {}, "children": {
            "Under": {"Button": {}, "BoxCollider": {"Size": [20, 2, 0.1]}},
            "Over": {"position": [0, 0, -1], "rotation": [0, 180, 45], "Button": {}, "BoxCollider": {"Size": [8, 1, 0.1]}}}},
        "Behind": {"SizeBehavior": {"LayoutSize": [12, 12]}, "Button": {}, "ControlLayer": {"LayerName": "Back"}}})");
    EXPECT_EQ(Pressed({0, 0}), "Over");
    // The half turn about y mirrors the tilt of 45 degrees, so Over runs from upper left to lower
    // right and covers this point.
    EXPECT_EQ(Pressed({-2, 2}), "Over");
    EXPECT_EQ(Pressed({2, 0}), "Under");
    EXPECT_EQ(Pressed({2, 2}), "Behind");
    // Under reaches to x = 10, but Table's own 12 units end at 6.
    EXPECT_EQ(Pressed({8, 0}), "");
}

TEST_F(LayoutTest, MistakesInAScreenAreNamed) {
    Show(R"({"Bare": {"SizeBehavior": {"LayoutSize": [4, 4]}, "Button": {}},
             "Lost": {"SizeBehavior": {"LayoutSize": [4, 4]}, "Button": {}, "ControlLayer": {"LayerName": "Attic"}}})");
    EXPECT_EQ(Pressed({0, 0}), "Lost");
    EXPECT_THAT(world.TakeErrors(),
                ElementsAre(HasSubstr("Controls must have renderers"), HasSubstr("Sorting Layer Attic is unknown")));

    // Without the root's SizeBehavior no button can be reached, and the log has to say so.
    Get<SizeBehavior>(".").Destroy();
    world.Step();
    EXPECT_EQ(Pressed({0, 0}), "");
    EXPECT_TRUE(world.Logged("touch events will not work!"));
}

TEST_F(LayoutTest, LayerHelpersReachInactiveChildrenAndByNumberSpareControlLayers) {
    using namespace Zarel::Util;
    Show(R"({"Hidden": {"active": false, "SpriteRenderer": {}, "ControlLayer": {"LayerName": "Back"}}})");
    SetLayerRecursively(*root, 7);
    // Given as a number, the layer reaches the renderer but leaves the ControlLayer on Back,
    // whereas the order set next reaches the ControlLayer as well.
    SetSortingLayerRecursively(*root, 2);
    AdjustSortingOrderRecursively(*root, -3);
    EXPECT_EQ(At("Hidden").Layer(), 7);
    EXPECT_EQ(Get<Motor::Renderer>("Hidden").SortingLayer, "Front");
    EXPECT_EQ(Get<ControlLayer>("Hidden").LayerName, "Back");
    EXPECT_EQ(Get<ControlLayer>("Hidden").OrderInLayer, -3);
    EXPECT_THROW(SetSortingLayerRecursively(*root, 3), Base::RangeError);
}

}  // namespace
