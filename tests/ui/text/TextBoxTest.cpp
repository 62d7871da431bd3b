/*
 * Checks text layout from the inside out: first the functions that wrap and squeeze lines, with a
 * made-up measure, then a text box that fits real fonts into its child mesh, then components that
 * write into the box. The box lays out its text in the world's step, or at once when its width is
 * asked for, so several tests call TextWidth in place of a step. Editing takes two routes, a
 * scripted platform keyboard and a scripted desktop GUI.
 */
#include "ui/text/TextBox.h"

#include "base/text/Utf.h"
#include "engine/core/Time.h"
#include "engine/input/InputQueue.h"
#include "engine/resources/Resources.h"
#include "engine/text/TextMesh.h"
#include "support/engine/ScriptedGui.h"
#include "support/engine/World.h"
#include "support/platform/ScriptedKeyboard.h"
#include "ui/scrolling/ScrollController.h"
#include "ui/scrolling/ScrollableGameObject.h"
#include "ui/text/EditText.h"
#include "ui/text/TextFitting.h"
#include "ui/text/UpdateFPSLabel.h"

#include <gtest/gtest.h>

namespace Zarel::Ui {
namespace {

class TextBoxTest : public testing::Test {
protected:
    // Counts UTF-16 units, so an emoji is 2 wide.
    static float Monospaced(std::u16string_view text) { return static_cast<float>(text.size()); }

    Motor::TextMesh& Mesh() { return *box.Object().GetComponentInChildren<Motor::TextMesh>(); }

    Testing::World world;
    TextBox& box = world.Add<TextBox>();
};

TEST_F(TextBoxTest, WrapsAtTheRightPlaces) {
    // A space at a break is dropped, a hyphen stays on its line, and a word that is too long is
    // cut. The leading line break disappears, but the blank line further in remains. An emoji is 2
    // wide and is not split, so a width of 3 holds one; at width 0 a line still takes one
    // character, so that wrapping comes to an end.
    const std::tuple<const char*, float, const char*> cases[] = {
        {"Hello, world!", 7, "Hello,\nworld!"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"well-known", 7, "well-\nknown"},
        {"see (this) now", 7, "see\n(this)\nnow"},
        {"一二三", 2, "一二\n三"},
        {"あいう。", 3, "あいう\n。"},
        {"\na\n\nb", 5, "a\n\nb"},
        {"a abcdefgh", 3, "a\nabc\ndef\ngh"},
        {"😀😀😀", 3, "😀\n😀\n😀"},
        {"a😀", 0, "a\n😀"},
        {"", 5, ""},
    };
    for (const auto& [text, width, expected] : cases)
        EXPECT_EQ(Base::ToUtf8(WrapText(Base::ToUtf16(text), width, Monospaced)), expected);
}

TEST_F(TextBoxTest, SqueezesALineAndThenCutsIt) {
    // The width is 10 and the least squeeze 0.8. Eleven letters fit at 10 / 11. Twenty would need
    // 0.5, so the line is cut to nine and three dots: 12 wide at 0.83, where 13 would need 0.77.
    // Four emoji and the dots make 11, and a fifth would make 13.
    const std::tuple<const char*, const char*, float> cases[] = {
        {"0123456789", "0123456789", 1},
        {"0123456789a", "0123456789a", 10.0f / 11},
        {"0123456789abcdefghij", "012345678...", 10.0f / 12},
        {"😀😀😀😀😀😀😀😀", "😀😀😀😀...", 10.0f / 11},
    };
    for (const auto& [text, shown, squish] : cases) {
        const FittedLine line = FitSingleLine(Base::ToUtf16(text), 10, 0.8f, Monospaced);
        EXPECT_EQ(Base::ToUtf8(line.Text), shown);
        EXPECT_FLOAT_EQ(line.Squish, squish);
    }
}

TEST_F(TextBoxTest, KernedLinesNeverLeaveTheBox) {
    box.SetText("“Take it,” AVA said. To-Yo, a well-known T. V. player, took the queen of spades. Yes!");
    box.SetWrap(true);
    // The uneven step puts the breaks in many places, and widths near 1 also force words to be
    // cut. The small allowance is for rounding.
    for (float width = 1; width < 30; width += 0.37f) {
        box.SetSize({width, 1});
        EXPECT_LE(box.TextWidth(), width + 1e-4f);
    }

    // This font sets "f" and what follows it apart.
    box.SetFont(Motor::Resources::Require<Motor::Font>("fonts/LinLibertine_RB"));
    box.SetText("Off! Stiff? (Jolly) Huff! If? Golf! Cliff? Tiff! Elf? Fjord. Staff! Chef? Riff! Surf?");
    for (float width = 3; width < 30; width += 0.37f) {
        box.SetSize({width, 1});
        EXPECT_LE(box.TextWidth(), width + 1e-4f);
    }

    // Kerned, it fits exactly; its letters alone are wider.
    box.SetFont({});
    box.SetText("AVAVA To Tyre WAVY");
    box.SetWrap(false);
    box.SetSize({100, 1});
    // The box was far too wide before, so this is the natural width of the unwrapped line.
    box.SetSize({box.TextWidth(), 1});
    box.SetWrap(true);
    // Called for its effect: it lays the text out again with wrapping on.
    box.TextWidth();
    EXPECT_EQ(Mesh().Text, "AVAVA To Tyre WAVY");
}

TEST_F(TextBoxTest, LaysOutLaterAndOnlyAfterAChange) {
    // A resize by nothing is not a change, so the step after it leaves the new mesh without text.
    box.Resize({}, {1, 1});
    world.Step();
    box.Resize({6, 0}, {});
    EXPECT_EQ(Mesh().Text, "");
    world.Step();
    EXPECT_EQ(Mesh().Text, "Hello, world!");

    // A layout would overwrite this marker; a new colour must reach the mesh without one.
    Mesh().Text = "left alone";
    box.SetColor(Motor::Color::Red);
    world.Step();
    EXPECT_EQ(Mesh().Text, "left alone");
    EXPECT_EQ(Mesh().Color, Motor::Color::Red);
}

TEST_F(TextBoxTest, FitsAlikeWhenTurnedOrShrunkToNothing) {
    box.SetText("A line that is far too long for its box");
    // The box is 4 wide, and the cut line is squeezed to fill it.
    EXPECT_FLOAT_EQ(box.TextWidth(), 4);
    const std::string cut = Mesh().Text;
    EXPECT_TRUE(cut.ends_with("..."));

    box.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // A width measured in world space would be zero here, so the same cut shows that fitting works
    // in the box's own space.
    box.GetTransform().SetLocalScale({0, 0, 1});
    box.UpdateForEditor();
    EXPECT_EQ(Mesh().Text, cut);
}

TEST_F(TextBoxTest, AlignsToTheEdgesOfTheBox) {
    box.SetSize({10, 4});
    box.SetVerticalAlign(TextBox::VerticalAlignment::Top);
    world.Step();
    // The box is centred on its object: 10 by 4 puts the left edge at -5 and the top at 2.
    EXPECT_FLOAT_EQ(Mesh().Bounds().Min().x, -5);
    EXPECT_FLOAT_EQ(Mesh().Bounds().Max().y, 2);

    Mesh().LineSpacing = 2;
    box.SetVerticalAlign(TextBox::VerticalAlignment::Bottom);
    box.SetHorizontalAlign(TextBox::HorizontalAlignment::Right);
    world.Step();
    EXPECT_FLOAT_EQ(Mesh().Bounds().Max().x, 5);
    // With this line spacing the text's bounds end 1.104 below the box's lower edge at -2.
    EXPECT_FLOAT_EQ(Mesh().Bounds().Min().y, -2 - 0.96f * 1.15f);
}

TEST_F(TextBoxTest, FontChangesReachAnExistingMesh) {
    // Creates the mesh first, so that the font settings have to reach one that exists.
    world.Step();
    box.SetFont(Motor::Resources::Require<Motor::Font>("fonts/Lato-Bold"));
    box.SetFontStyle(Motor::FontStyle::Italic);
    box.SetFontSize(12);
    const float width = box.TextWidth();
    EXPECT_EQ(Mesh().Font, box.Font());
    EXPECT_EQ(Mesh().FontStyle, Motor::FontStyle::Italic);
    // Four times the font size of 12. The scale factor then doubles the mesh's size but not the
    // width of the text, so it changes the resolution alone.
    EXPECT_EQ(Mesh().FontSize, 48);

    box.SetScaleFactor(2);
    EXPECT_EQ(Mesh().FontSize, 96);
    EXPECT_FLOAT_EQ(box.TextWidth(), width);
}

TEST_F(TextBoxTest, EditsAreTrimmedConfirmedOrDropped) {
    using enum Platform::TextEntry::State;
    auto& keyboard = Testing::ScriptedKeyboard::Install();
    auto& edit = box.Object().AddComponent<EditText>();
    edit.MaxLength = 5;
    edit.DefaultText = "Player";
    std::vector<std::string> changes;
    edit.TextChanged += [&](const std::string& text) { changes.push_back(text); };

    edit.ToggleEdit();
    world.Step();
    EXPECT_EQ(keyboard.OpenEntry()->Text, "Hello");
    // Seven letters are cut to five, counted as characters and not as their two bytes each. An
    // empty entry becomes the default, which the limit of 5 does not shorten. The cancelled one
    // changes nothing and raises no event.
    for (const auto& [typed, status] : {std::pair("ééééééé", Confirmed), {"", Confirmed}, {"no", Canceled}}) {
        edit.ToggleEdit();
        *keyboard.OpenEntry() = {.Text = typed, .Status = status};
        world.Step();
        EXPECT_FALSE(edit.IsEditing());
    }
    EXPECT_EQ(changes, (std::vector<std::string>{"ééééé", "Player"}));
    EXPECT_EQ(box.Text(), "Player");
}

TEST_F(TextBoxTest, TheDesktopKeyboardEditsAFieldThatScrollsIntoView) {
    auto& gui = Testing::ScriptedGui::Install();
    auto& edit = box.Object().AddComponent<EditText>();
    edit.Scroller = world.Add<ScrollController>();
    edit.Scroller->SetAllowsVerticalScrolling(true);
    edit.Scroller->SetPageCountY(10);
    box.Object().SetParent(world.Add<ScrollableGameObject>().Object());
    // Set after the parent, because the position is local to it.
    box.GetTransform().SetLocalPosition({0, 2, 0});

    edit.ToggleEdit();
    // Opening the field scrolls right away, with no step between.
    EXPECT_FLOAT_EQ(edit.Scroller->CurrentPageY(), 3);
    gui.Enter("Ada");
    Motor::InputQueue::Instance().KeyDown(Motor::Key::Enter);
    world.StepFrames(2);
    EXPECT_EQ(box.Text(), "Ada");
    // The field leaves the GUI once the edit has ended.
    EXPECT_TRUE(gui.Widgets().empty());
}

TEST_F(TextBoxTest, TheFrameRateSettlesDespiteAFrameOfNoLength) {
    // The label has to show the measured 60, not this target.
    Motor::Time::SetTargetFrameRate(30);
    box.Object().AddComponent<UpdateFPSLabel>();
    // A rate taken from a frame of zero length would be infinite, and an average could not recover
    // from it.
    world.Step(0);
    world.StepFor(2);
    EXPECT_EQ(box.Text(), "60 fps");
    // Stays in place because an unchanged rate is not written again.
    box.SetText("unchanged");
    world.Step();
    EXPECT_EQ(box.Text(), "unchanged");
}

}  // namespace
}  // namespace Zarel::Ui
