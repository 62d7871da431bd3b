/*
 * Checks that menu views keep to the size of their contents: a scrollbar thumb to the pages of a
 * scroller, a box and a caption to a growing text, help pages to the width of the screen. The two
 * fixtures build their objects in the constructor and end it with a step of the world, so that a
 * test starts from a settled view. A test then changes the scroller or the text, steps again and
 * compares sizes and positions with sums done by hand. Help pages are resized by a direct call and
 * need no step.
 */
#include "engine/scene/SceneObject.h"
#include "engine/text/TextMesh.h"
#include "game/RegisterTypes.h"
#include "game/menus/views/ResizeHelpScreen.h"
#include "game/menus/views/ResizeObjectsToTextBox.h"
#include "game/menus/views/VScrollbar.h"
#include "support/engine/World.h"
#include "ui/layout/SizeBehavior.h"
#include "ui/scrolling/ScrollController.h"

#include <gtest/gtest.h>

namespace {

using Zarel::Ui::ScrollController;
using Zarel::Ui::SizeBehavior;

struct ViewHelpers : testing::Test {
    Testing::World world{RegisterGameTypes};
};

/// A bar 10 units high beside a scroller of six pages.
struct Scrollbar : ViewHelpers {
    Scrollbar() {
        scroller.SetPageCountY(6);
        Motor::SceneObject& bar = Motor::SceneObject::Create("Bar");
        bar.AddComponent<SizeBehavior>().SetSize({0.3f, 10});
        thumb = Motor::SceneObject::Create("Thumb");
        thumb->SetParent(bar, Motor::Keep::Local);
        thumb->AddComponent<SizeBehavior>().SetSize({0.3f, 10});
        thumb->AddComponent<VScrollbar>().Scroller = scroller;
        world.Step();
    }

    /// The thumb's top and bottom after showing this page.
    std::pair<float, float> ThumbAt(float page) {
        scroller.SetCurrentPageY(page);
        world.Step();
        // Measured from the middle of the bar, the thumb's parent, so the bar reaches from 5 down
        // to -5.
        const float middle = thumb->GetTransform().LocalPosition().y;
        const float half = thumb->GetComponent<SizeBehavior>()->Size().y / 2;
        return {middle + half, middle - half};
    }

    ScrollController& scroller = world.Add<ScrollController>();
    Motor::Ref<Motor::SceneObject> thumb;
};

// Pages lie one unit apart, so six of them in a view 10 units high make 10 + 5 = 15 units of
// content. The thumb takes the visible share of the bar, 10 * 10 / 15 = 6.67 units, and at the
// first page reaches from 5 to -1.67.
TEST_F(Scrollbar, SpansTheViewFromItsFirstPageToItsLast) {
    const auto [top, bottom] = ThumbAt(0);
    EXPECT_NEAR(top, 5, 1e-4);
    EXPECT_NEAR(top - bottom, 10 * 10 / 15.0, 1e-4);
    EXPECT_NEAR(ThumbAt(5).second, -5, 1e-4);
    EXPECT_NEAR(ThumbAt(2.5f).first + ThumbAt(2.5f).second, 0, 1e-4) << "Halfway it sits in the middle";
}

// One page too far at either end counts as one more unit of content: the thumb shrinks to 10 * 10
// / 16 = 6.25 units while its outer edge stays at the end of the bar. The last page is 5, so 6 is
// one past it.
TEST_F(Scrollbar, ShortensAtTheEndThatIsPulledPast) {
    const auto [top, bottom] = ThumbAt(-1);
    EXPECT_NEAR(top, 5, 1e-4);
    EXPECT_NEAR(top - bottom, 10 * 10 / 16.0, 1e-4);
    const auto [lastTop, lastBottom] = ThumbAt(6);
    EXPECT_NEAR(lastBottom, -5, 1e-4);
    EXPECT_NEAR(lastTop - lastBottom, 10 * 10 / 16.0, 1e-4);
}

TEST_F(Scrollbar, IsAsTallAsTheViewForASinglePage) {
    scroller.SetPageCountY(1);
    const auto [top, bottom] = ThumbAt(0);
    EXPECT_NEAR(top, 5, 1e-4);
    EXPECT_NEAR(bottom, -5, 1e-4);
}

/// A text with a box around it, a scroller and a caption below it.
struct GrowingText : ViewHelpers {
    // The members below are initialised before this body runs, in the order of their declaration,
    // so the resizer can be given all of them here. The box must still be 4 units high after the
    // closing step, since the tests count its growth from there.
    GrowingText() {
        Motor::SceneObject& holder = Motor::SceneObject::Create("Holder");
        text.Object().SetParent(holder, Motor::Keep::Local);
        box.Object().Name = "Box";
        box.SetSize({4, 4});
        auto& resizer = holder.AddComponent<ResizeObjectsToTextBox>();
        resizer.Objects = {box.Object()};
        resizer.Scrollers = {scroller};
        resizer.MoveObjects = {caption};
        world.Step();
    }

    /// How much the text grew when a line was added.
    float AddLine() {
        const float before = text.Bounds().Size.y;
        text.Text += "\nMore";
        world.Step();
        return text.Bounds().Size.y - before;
    }

    Motor::TextMesh& text = [this]() -> Motor::TextMesh& {
        auto& mesh = world.Add<Motor::TextMesh>();
        mesh.Text = "Credits";
        return mesh;
    }();
    SizeBehavior& box = world.Add<SizeBehavior>();
    ScrollController& scroller = world.Add<ScrollController>();
    Motor::SceneObject& caption = Motor::SceneObject::Create("Caption");
};

TEST_F(GrowingText, GrowsTheBoxDownwardsAndMovesWhatLiesBelow) {
    const float growth = AddLine();
    ASSERT_GT(growth, 0);
    EXPECT_NEAR(box.Size().y, 4 + growth, 1e-4);
    EXPECT_NEAR(box.GetTransform().Position().y, -growth / 2, 1e-4) << "Its top stays where it was";
    EXPECT_NEAR(caption.GetTransform().Position().y, -growth, 1e-4);

    world.Step();
    EXPECT_NEAR(caption.GetTransform().Position().y, -growth, 1e-4) << "Only a change moves anything";
}

TEST_F(GrowingText, GivesTheScrollerAPageForEachWholeUnitOfOneChange) {
    text.CharacterSize = 1.35f / 1.15f;  // A line is then 1.35 units high.
    world.Step();
    // The new character size changes the height of the text as well, so the page count and the
    // height are read after that has settled.
    const int pages = scroller.PageCountY();
    const float before = text.Bounds().Size.y;
    text.Text += "\nTwo\nThree";
    world.Step();
    ASSERT_NEAR(text.Bounds().Size.y - before, 2.7f, 0.05f);
    // Of the 2.7 units added, the two whole ones become pages and the rest is dropped rather than
    // rounded up.
    EXPECT_EQ(scroller.PageCountY(), pages + 2);

    text.CharacterSize = 0.5f / 1.15f;
    world.Step();
    const int fewer = scroller.PageCountY();
    EXPECT_NEAR(AddLine(), 0.5f, 0.05f);
    // Together the two lines add a whole unit, but each change is cut down to 0 pages by itself
    // and nothing is carried over.
    AddLine();
    EXPECT_EQ(scroller.PageCountY(), fewer) << "Half a unit at a time never makes a page";
}

TEST_F(ViewHelpers, HelpPagesStayAWholeScreenApartAsTheScreenGrows) {
    for (const int index : {0, 2}) {
        auto& page = world.Add<ResizeHelpScreen>();
        page.Index = index;
        page.GetTransform().SetPosition({1, 2, 0});
        // The step from page to page is the width in the first argument: index 2 moves from x = 1
        // to 1 + 3 * 2 = 7, and index 0 stays at 1.
        page.Resize({3, 4}, {5, 6});
        EXPECT_EQ(page.GetTransform().Position(), Motor::Vector3(1 + 3 * index, 2, 0));
    }
}

}  // namespace
