/*
 * Tests the GUI from tag parsing and text wrapping up to whole windows fed with simulated input.
 * The backend swallows all drawing, so results are read from what the widgets return, from the
 * window's area and from the number of frames drawn. The fixture holds one window: a test hands
 * its content to Show, queues input, steps the world and reads the variables that the content
 * writes as frames run.
 */
#include "engine/gui/imgui/ImGuiBackend.h"

#include "base/Errors.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Display.h"
#include "engine/gui/RichText.h"
#include "engine/gui/imgui/TextBlock.h"
#include "engine/input/InputQueue.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Motor {
namespace {

TEST(RichText, TagsNestAndWhatIsNoTagStaysText) {
    // The closing i matches nothing open and x is no number, so both tags stay text, in one run
    // with the 1<2 before them.
    EXPECT_THAT(ParseRichText("a<b>b<color=red><size=9>c</size></color></b>1<2</i><size=x>"),
                testing::ElementsAre(TextRun{.Text = "a"}, TextRun{.Text = "b", .Bold = true},
                                     TextRun{.Text = "c", .Bold = true, .Size = 9, .Tint = Color::Red},
                                     TextRun{.Text = "1<2</i><size=x>"}));
}

class BlindBackend final : public RenderBackend {
    PixelSize OutputSize() const override { return {Screen::Width(), Screen::Height()}; }
    TextureId CreateTexture(PixelSize, TextureUse) override { return TextureId{++textures}; }
    void WriteTexture(TextureId, int, int, const Bitmap&) override {}
    void DestroyTexture(TextureId) override {}
    void Draw(const DrawList&) override {}
    Bitmap ReadPixels() override { return {}; }
    void Present() override {}

    std::uint32_t textures = 0;
};

struct Monitor {
    BlindBackend Backend;
    Motor::Display Display{Backend};
};

/// A window without a title at the top left; its content starts at 27, 27.
struct Form final : Component {
    Rect Area{0, 0, 400, 300};
    Gui::Content Content;

    // The area that Window returns goes back in with the next frame, which is how a drag lasts.
    void OnGui() override { Area = Gui::Instance().Window({.Area = Area}, Content); }
};

TEST(TextBlock, AWordTooWideForATitleMakesItSmallerRatherThanBeingBroken) {
    const Testing::World world;
    BlindBackend backend;
    Im::Fonts fonts(backend);
    constexpr std::string_view Title = "Segmentation Fault";
    constexpr float Size = 20;
    // The atlas takes what was asked for before it is built again.
    fonts.Need(Title);
    fonts.Update();
    const auto width = [&fonts](float size) { return fonts.Get(Im::Face::Bold, size).WidthOf("Segmentation"); };
    // The widths are thrown away: asking for them makes the sizes from 20 down to 10 known, and
    // the Update after the loop builds them, so that later measurements find them.
    for (float size = Size; size >= Size / 2; --size)
        width(size);
    fonts.Update();

    const Im::TextBlock::Options options{.Face = Im::Face::Bold, .FontSize = Size, .MaxWidth = width(Size) * 0.9f};
    EXPECT_THAT(Im::TextBlock(fonts, Title, options).Wrapped(), testing::Not(testing::HasSubstr("Segmentation")));
    Im::TextBlock::Options keeping = options;
    keeping.KeepWords = true;
    const Im::TextBlock title(fonts, Title, keeping);
    EXPECT_THAT(title.Wrapped(), testing::AllOf(testing::StartsWith("Segmentation"), testing::EndsWith("\nFault")));
    EXPECT_LE(title.Width(), options.MaxWidth);

    // Past half its size it is broken after all, so that nothing goes beyond the line.
    keeping.MaxWidth = width(Size) * 0.3f;
    // At size 10 the word is still about half as wide as at 20, more than the 0.3 allowed.
    EXPECT_THAT(Im::TextBlock(fonts, Title, keeping).Wrapped(), testing::StartsWith("Segme"));
}

class ImGuiTest : public testing::Test {
protected:
    // The content is called in later frames too, so what it captures by reference must live until
    // the last step.
    void Show(Gui::Content content) {
        form.Content = std::move(content);
        world.StepFrames(10);
    }

    /// From the top left, like the GUI.
    void Drag(Vector2 from, Vector2 to) {
        // Input counts y from the bottom, hence the flip. Both events are queued before a frame
        // runs, and a drag to its own start is a click.
        input.FingerDown(0, {from.x, Screen::Size().y - from.y});
        input.FingerUp(0, {to.x, Screen::Size().y - to.y});
        world.StepFrames(4);
    }

    Testing::World world;
    InputQueue& input = InputQueue::Instance();
    Display& display = Base::Services::Get<Monitor>().Display;
    Gui& gui = Base::Services::Emplace<Gui, Im::ImGuiBackend>(display);
    Form& form = world.Add<Form>();
};

TEST_F(ImGuiTest, ButtonsOfOneTitleAreToldApartAndTheRestDragsTheWindow) {
    std::string clicks;
    Show([&] {
        gui.Row([&] {
            clicks += gui.Button("Same") ? "L" : "";
            clicks += gui.Button("Same") ? "R" : "";
        });
    });
    Drag({300, 50}, {300, 50});
    Drag({100, 50}, {100, 50});
    // Pressed on the left button but let go below it: no click, and the window stays put, as the
    // area checked at the end shows.
    Drag({100, 50}, {100, 200});
    EXPECT_EQ(clicks, "RL");

    Drag({100, 200}, {150, 230});
    EXPECT_EQ(form.Area, (Rect{50, 30, 400, 300}));
}

TEST_F(ImGuiTest, AFieldCountsCharactersRatherThanBytes) {
    std::string text;
    gui.FocusNextField();
    Show([&] { text = gui.TextField(text, 3); });
    input.Type("éàü!");
    world.StepFrames(2);
    // The three letters take two bytes each in UTF-8; all six bytes fit, and the fourth character
    // is dropped.
    EXPECT_EQ(text, "éàü");
}

TEST_F(ImGuiTest, ScrollingStopsAtTheEndAndAWindowAtRestIsNotDrawnAgain) {
    Vector2 offset{};
    Show([&] { offset = gui.ScrollView(offset, [&] { gui.Space(1000); }); });
    input.FingerMoved(0, {100, 600});
    input.Scroll(-100);
    world.StepFrames(3);
    EXPECT_NEAR(offset.y, 1000 - (300 - 2 * Gui::WindowPadding()), 1);

    const std::size_t drawn = display.FramesDrawn();
    world.StepFrames(10);
    EXPECT_EQ(display.FramesDrawn(), drawn);
}

TEST_F(ImGuiTest, ALabelOutOfSightTakesTheRoomOfItsTextAtItsWidth) {
    std::vector<std::string> lines(60, "A short line");
    for (std::size_t i = 0; i < lines.size(); i += 4)
        lines[i] = "A line of many words, long enough to wrap onto another line in a window of this width";
    const auto list = [&] {
        for (const std::string& line : lines)
            gui.Label(line);
    };
    float end = 0;
    // Kept at the end, where the first lines are out of sight.
    Show([&] { end = gui.ScrollView({0, 1e6f}, list).y; });
    const float first = end;
    // If all lines fitted there would be nothing to scroll, and the comparisons below would say
    // nothing.
    ASSERT_GT(first, 0);

    lines.front() += " " + lines.front();
    world.StepFrames(3);
    const float longer = end;
    EXPECT_GT(longer, first);

    form.Area.Width = 300;
    world.StepFrames(3);
    EXPECT_GT(end, longer);
}

TEST_F(ImGuiTest, NoTextBoundOrErrorBringsItDown) {
    Show([&] {
        gui.Label("%s%n ## \xff\xfe <size=999999>x");
        gui.Button("");
        gui.Slider(NAN, -INFINITY, INFINITY);
        gui.ProgressBar(NAN);
        gui.SelectableText("");
        gui.ScrollView({NAN, NAN}, [&] { gui.Row([] { throw Base::RangeError("inside"); }); });
    });
    world.Step(0);
    // Ten frames in Show and one of zero length make eleven, each with one error. The throw comes
    // last, so the odd texts and numbers before it have run by then.
    EXPECT_THAT(world.TakeErrors(), testing::AllOf(testing::SizeIs(11), testing::Each(testing::HasSubstr("inside"))));
}

}  // namespace
}  // namespace Motor
