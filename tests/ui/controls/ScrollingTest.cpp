/*
 * Drives a ScrollController by finger and by code, and checks the page it reports, where its
 * content lies and when it comes to rest. ShowPages builds five pages of 10 units, ShowList a free
 * list in which a page is one unit. The content's starting place (1, 2) is page 0 in both: it lies
 * at x = 1 - 10 * page in the first and at y = 2 + page in the second. Page changes collect in
 * turns, and Settle waits for the motion to end before a resting position is read.
 */
#include "ScreenTest.h"
#include "ui/layout/SizeBehavior.h"
#include "ui/scrolling/CollapseController.h"
#include "ui/scrolling/ScrollController.h"

namespace {

using namespace Zarel::Ui;
using testing::ElementsAre;
using testing::IsEmpty;

class ScrollingTest : public Testing::ScreenTest {
protected:
    // The fields are spliced in after a comma, so they must hold at least one JSON entry and end
    // without a comma. The content is a JSON object with the children of Content.
    ScrollController& ShowScroller(const std::string& fields, const std::string& content = "{}") {
        Show(R"({"View": {"SizeBehavior": {"LayoutSize": [24, 18]}, "ControlLayer": {},
            "ScrollController": {"EditorScrollables": ["Content"], )" +
             fields + R"(},
            "children": {"Content": {"position": [1, 2], "ScrollableGameObject": {"OffsetAtStartIsZero": true},
                                     "children": )" +
             content + "}}}}");
        auto& scroller = Get<ScrollController>("View");
        // Added only after Show has stepped, so turns holds nothing from the opening of the
        // screen.
        scroller.CurrentPageChange += [this](ScrollController&, const CurrentPageChangeEventArgs& change) {
            turns.emplace_back(change.PreviousPageX, change.NewPageX);
        };
        return scroller;
    }

    /// Five pages of ten units.
    ScrollController& ShowPages(int page, const std::string& edge = "Rubberband") {
        return ShowScroller(R"("AllowsHorizontalScrolling": true, "PagingEnabled": true, "PageCountX": 5,
            "PageWidth": 10, "CurrentPageX": )" +
                            std::to_string(page) + R"(, "HorizontalEdgeBehavior": ")" + edge + '"');
    }

    ScrollController& ShowList(const std::string& content = "{}") {
        return ShowScroller(R"("AllowsVerticalScrolling": true, "PageCountY": 21)", content);
    }

    void Settle() {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(world.StepUntil([&] { return !Get<ScrollController>("View").Scrolling(); }, 5));
    }
    Motor::Vector2 Content() const { return At("View/Content").GetTransform().LocalPosition(); }

    std::vector<std::pair<int, int>> turns;
};

TEST_F(ScrollingTest, ASlowDragGoesToTheNearestPageAndAFlickTurnsOne) {
    auto& scroller = ShowPages(2);
    EXPECT_EQ(Content(), Motor::Vector2(-19, 2));

    // 4 of 10 units is 0.4 of a page, so the content falls back to page 2 and no change is
    // reported. The drag of 6 further down gets to 2.6 and goes on to 3.
    finger.Drag({0, 0}, {-4, 1});
    EXPECT_NEAR(scroller.CurrentPageX(), 2.4, 1e-4);
    Settle();
    EXPECT_EQ(scroller.CurrentPageX(), 2);
    EXPECT_THAT(turns, IsEmpty());

    finger.Drag({0, 0}, {-6, 0});
    world.StepFor(0.2f);
    EXPECT_NEAR(scroller.CurrentPageX(), 2.8, 0.05) << "A page a second";
    Settle();
    EXPECT_EQ(Content(), Motor::Vector2(-29, 2));

    // Both lengths turn just one page. The short flick lets go at 2.9 and still goes on to 2, not
    // back to the nearest page; the long one lets go at 1.1 and ends on 1.
    for (const float way : {1.0f, 9.0f}) {
        finger.Flick({0, 0}, {way, 0});
        Settle();
    }
    EXPECT_EQ(scroller.CurrentPageX(), 1);
    EXPECT_THAT(turns, ElementsAre(std::pair(2, 3), std::pair(3, 2), std::pair(2, 1)));
}

TEST_F(ScrollingTest, EachKindOfEdgeAnswersAFlickPastTheFirstPage) {
    using enum ScrollControllerEdgeBehavior;
    auto& scroller = ShowPages(0);
    // The flick asks for page -0.4: Rubberband lets half of that through, Stop none and Wrap all
    // of it. Wrap has to come last, as it ends on page 4 while each case counts on starting from
    // 0.
    for (const auto& [edge, pulled, settled] : {std::tuple(Rubberband, -0.2f, 0), {Stop, 0.0f, 0}, {Wrap, -0.4f, 4}}) {
        scroller.SetHorizontalEdgeBehavior(edge);
        finger.Flick({0, 0}, {4, 0});
        EXPECT_NEAR(scroller.CurrentPageX(), pulled, 1e-4);
        Settle();
        EXPECT_EQ(scroller.CurrentPageX(), settled);
        EXPECT_EQ(scroller.TargetPageX(), settled);
    }
}

TEST_F(ScrollingTest, AnAxisWithoutPagesRestsAtZero) {
    auto& scroller = ShowScroller(R"("AllowsHorizontalScrolling": true, "PagingEnabled": true, "PageWidth": 10)");
    for (const float way : {-4.0f, 4.0f, -0.5f}) {
        finger.Flick({0, 0}, {way, 0});
        Settle();
        EXPECT_EQ(scroller.CurrentPageX(), 0) << way;
        EXPECT_EQ(scroller.TargetPageX(), 0) << way;
    }
    EXPECT_EQ(Content(), Motor::Vector2(1, 2));
    EXPECT_THAT(turns, IsEmpty());

    // Nor does a glide to a page that is not there go on for ever, with pages or without.
    for (const bool paging : {true, false}) {
        scroller.SetPagingEnabled(paging);
        scroller.SetTargetPageX(3, true);
        Settle();
        EXPECT_EQ(scroller.CurrentPageX(), 0) << paging;
    }
}

TEST_F(ScrollingTest, ATremorAndASecondFingerMoveNothing) {
    auto& scroller = ShowPages(0);
    // A move of 0.005 units is too small to begin a drag, and the 10 units of the second finger do
    // not count while the first is down.
    finger.Press({0, 0}).MoveTo({-0.005f, 0});
    Testing::Finger(world, 1).Drag({5, 0}, {-5, 0});
    EXPECT_EQ(scroller.CurrentPageX(), 0);

    finger.MoveTo({-3, 0});
    // Setting the page in mid-drag gives the drag a new base: the next unit of travel adds 0.1 to
    // 2, and the 0.3 from before is dropped.
    scroller.SetCurrentPageX(2);
    finger.MoveTo({-4, 0});
    EXPECT_NEAR(scroller.CurrentPageX(), 2.1, 1e-4);

    // From here on the finger is ignored, its lift included, so the content stays between two
    // pages and does not glide to the nearest.
    scroller.AbortDrag();
    finger.MoveTo({-9, 0}).Lift();
    world.StepFor(1);
    EXPECT_NEAR(scroller.CurrentPageX(), 2.1, 1e-4);
}

TEST_F(ScrollingTest, CodeJumpsOrGlidesToAPage) {
    auto& scroller = ShowPages(0);
    scroller.SetTargetPageX(1);
    EXPECT_EQ(scroller.CurrentPageX(), 1);
    scroller.SetTargetPageX(3, true);
    world.StepFor(0.5f);
    EXPECT_NEAR(scroller.CurrentPageX(), 2.8, 0.02);
    Settle();
    EXPECT_EQ(scroller.CurrentPageX(), 3);

    scroller.SetPagingEnabled(false);
    // Without paging a page is one unit. The four steps between five pages are 40 units, which
    // makes 41 positions, and page 3 becomes 30.
    EXPECT_EQ(scroller.PageCountX(), 41);
    EXPECT_EQ(scroller.CurrentPageX(), 30);
}

TEST_F(ScrollingTest, AListCoastsToAStopAndSpringsBackFromBeyondItsEnd) {
    auto& scroller = ShowList();
    finger.Flick({0, 0}, {1, 2});
    Settle();
    // Let go at 30 units a second, friction alone would stop it in 9.
    EXPECT_THAT(scroller.CurrentPageY(), testing::AllOf(testing::Gt(2 + 6), testing::Lt(2 + 9)));
    EXPECT_EQ(Content().x, 1) << "The axis without pages rests at 0";

    scroller.SetCurrentPageY(20);
    finger.Drag({0, 0}, {0, 4});
    // 20 is the last of the 21 pages, and beyond it a drag counts half: 4 units of finger move the
    // content by 2.
    EXPECT_NEAR(Content().y, 2 + 22, 1e-3);
    Settle();
    EXPECT_NEAR(scroller.CurrentPageY(), 20, 0.004);

    scroller.SetPageCountY(0);
    finger.Flick({0, 0}, {0, 4});
    Settle();
    EXPECT_EQ(Content(), Motor::Vector2(1, 2));
}

TEST_F(ScrollingTest, WhereTheLayoutMovesTheContentItScrollsFromThere) {
    auto& scroller = ShowList();
    At("View/Content").AddComponent<SizeBehavior>().AutosizingMask = SizeBehavior::AutosizeMask::FlexibleLeftMargin;
    // View grows by 2 on either side. With only the left margin flexible, Content follows the
    // right edge from x = 1 to 3, and the scroller must take that as its new zero and not pull it
    // back to 1.
    Get<SizeBehavior>("View").SetSize({28, 18});
    EXPECT_EQ(Content(), Motor::Vector2(3, 2));
    scroller.SetCurrentPageY(5);
    EXPECT_EQ(Content(), Motor::Vector2(3, 7));
}

TEST_F(ScrollingTest, FoldingASectionMovesTheLaterOnesAndShortensTheRange) {
    // The sections are given no position and start at height 0, so a height read later is the
    // shift itself. The Scroller path climbs from the section through Content to View.
    const auto section = [](int index) {
        return R"({"CollapseController": {"Index": )" + std::to_string(index) + R"(, "CollapseButton": "Fold",
            "ExpandButton": "Open", "Target": "Body", "Scroller": "../.."}, "children": {
            "Fold": {}, "Open": {"active": false}, "Body": {"CollapsableGameObject": {"Height": 3.4}}}})";
    };
    const auto heightOf = [this](const char* name) {
        return At("View/Content").Find(name)->GetTransform().LocalPosition().y;
    };
    const std::string sections = R"({"A": )" + section(0) + R"(, "B": )" + section(1) + R"(, "C": )" + section(2) + "}";
    auto& scroller = ShowList(sections);
    scroller.SetCurrentPageY(20);

    At("View/Content/B").SendMessage("Collapse");
    // Folding what is already folded must change nothing; counted twice, it would move C by 6.8.
    At("View/Content/B").SendMessage("Collapse");
    EXPECT_FALSE(At("View/Content/B/Body").ActiveSelf());
    EXPECT_TRUE(At("View/Content/B/Open").ActiveSelf());
    EXPECT_EQ(heightOf("A"), 0);
    EXPECT_EQ(heightOf("B"), 0);
    EXPECT_NEAR(heightOf("C"), 3.4, 1e-4);
    // 21 - 3.4 = 17.6, which makes 18 as a whole number of pages.
    EXPECT_EQ(scroller.PageCountY(), 18);
    EXPECT_EQ(scroller.CurrentPageY(), 18);

    At("View/Content/B").SendMessage("Expand");
    EXPECT_NEAR(heightOf("C"), 0, 1e-4);
    EXPECT_EQ(scroller.PageCountY(), 21);
}

}  // namespace
