/*
 * Drives buttons, a slider and a paged view with real pointer input and judges them by what the
 * program logs. The scene and its button template are packed into a bundle in the test's own home,
 * which the stage program is launched with. The steps share one running window, so order matters:
 * the book must rest on its second page before it can be pulled past its end.
 */
#include "base/io/Files.h"
#include "support/e2e/Desktop.h"
#include "support/engine/Archive.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

// Play takes the defaults under "parameters", so it is a Push button with the play icon. Loud and
// Quiet replace both through "with".
constexpr const char* RoundButton = R"({
    "parameters": {"icon": "art/icons/play", "behavior": "Push"},
    "SizeBehavior": {"LayoutSize": [2.2, 2.2]},
    "SpriteRenderer": {"Sprite": "art/buttons/round"},
    "SpriteButton": {"Behavior": "${behavior}", "UpSprite": "art/buttons/round", "DownSprite": "art/buttons/round-pressed",
                     "SelectedSprite": "art/buttons/round-primary"},
    "ControlReporter": {},
    "children": {"Icon": {"SpriteRenderer": {"Sprite": "${icon}", "SortingOrder": 1}}}})";

// At 1280x720 a unit is 36 pixels, and the origin lies at 640, 360.
constexpr const char* Scene = R"({"children": {
    "Camera": {"tag": "MainCamera", "Camera": {"OrthographicSize": 10, "Background": "felt"},
               "TouchDispatcher": {"RootObject": "/Root"}, "ResizeRootUI": {"RootObject": "/Root"}},
    "Root": {"SizeBehavior": {"LayoutSize": [24, 20]}, "children": {
        "Play": {"include": "Round", "position": [-10, 5]},
        "Loud": {"include": "Round", "position": [-5, 5], "tag": "sound", "with": {"icon": "art/icons/sound-on", "behavior": "Radio"}},
        "Quiet": {"include": "Round", "position": [-2, 5], "tag": "sound", "with": {"icon": "art/icons/sound-off", "behavior": "Radio"}},
        "Slider": {"position": [7, 5], "SizeBehavior": {"LayoutSize": [10, 2]}, "ControlReporter": {},
            "ValueSlider": {"SliderHandle": "Thumb", "HandleLeftX": -4, "HandleRightX": 4, "SliderPositions": 3},
            "children": {
                "Notch#1": {"position": [-4, 0], "SpriteRenderer": {"Sprite": "art/controls/slider-notch"}},
                "Notch#2": {"SpriteRenderer": {"Sprite": "art/controls/slider-notch"}},
                "Notch#3": {"position": [4, 0], "SpriteRenderer": {"Sprite": "art/controls/slider-notch"}},
                "Thumb": {"position": [-4, 0], "SizeBehavior": {"LayoutSize": [2, 2]},
                          "SpriteRenderer": {"Sprite": "art/controls/slider-thumb", "SortingOrder": 1}}}},
        "Book": {"position": [0, -4], "SizeBehavior": {"LayoutSize": [24, 10]}, "ControlLayer": {}, "ControlReporter": {},
            "ScrollController": {"AllowsHorizontalScrolling": true, "PagingEnabled": true, "PageCountX": 2, "PageWidth": 12,
                                 "EditorScrollables": ["Pages"]},
            "children": {"Pages": {"ScrollableGameObject": {}, "children": {
                "First": {"SpriteRenderer": {"Sprite": "art/cards/ace-of-hearts"}},
                "Second": {"position": [12, 0], "SpriteRenderer": {"Sprite": "art/cards/queen-of-spades"}}}}}}}}
}})";

TEST(ControlsTest, ButtonsSlidersAndPagesAnswerARealMouse) {
    Testing::Desktop desktop;
    const auto bundle = desktop.Home() / "stage.bundle";
    Base::WriteFileAtomically(bundle, Testing::Archive({{"Stage.scene", Scene}, {"Round.template", RoundButton}}));
    desktop.Launch("stage", {bundle});
    desktop.AwaitLog("Showing scene Stage");

    // Play's centre is at 640 - 10 * 36 = 280 and 360 - 5 * 36 = 180. The release is 140 pixels
    // lower, well beyond the button's half height of 1.1 units, about 40 pixels.
    desktop.Drag({280, 180}, {280, 320});
    desktop.AwaitLog("Play is down");
    desktop.AwaitLog("Play is up");

    desktop.Click({460, 180});
    EXPECT_THAT(desktop.AwaitLog("clicked"), HasSubstr("Loud")) << "Sliding off Play must not click it";
    // Loud and Quiet are Radio buttons with the same tag, so selecting one must release the other.
    desktop.Click({568, 180});
    desktop.AwaitLog("Loud is up");
    desktop.AwaitLog("Quiet is selected");
    desktop.Click({280, 180});
    desktop.AwaitLog("Play clicked");

    // The notches lie 4 * 36 = 144 pixels apart, at 748, 892 and 1036. Letting go at 975 is past
    // the midpoint of 964, so the thumb belongs to the last notch, position 2 counting from 0.
    desktop.Drag({748, 180}, {975, 220});
    desktop.AwaitLog("Slider is at 2");

    // A third of a page, which would fall back if it were slow.
    desktop.Flick({640, 500}, {496, 500});
    EXPECT_THAT(desktop.AwaitLog("Book rests"), HasSubstr("at 1.00"));
    // 432 pixels are 12 units, a whole page, but page 1 is the last of two, so the book must come
    // back to it.
    desktop.Drag({900, 500}, {468, 500});
    desktop.AwaitLog("Book is pulled past its end");
    EXPECT_THAT(desktop.AwaitLog("Book rests"), HasSubstr("at 1.00"));

    desktop.Screenshot("controls");
    EXPECT_EQ(desktop.Quit(), 0);
}

}  // namespace
