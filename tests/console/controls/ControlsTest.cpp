/*
 * Puts controls on one initially empty console screen and checks them through a scripted GUI.
 * Input given to the GUI is handled when the world steps, so a test enters something, steps, and
 * then compares the widgets drawn with what the callbacks received. The callbacks capture local
 * variables by reference, which lets the assertions see whether a value was passed on, bounded or
 * refused.
 */
#include "base/Reflection.h"
#include "support/console/ConsoleFixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Zarel::Util::DesignConsole {

enum class Suit { Clubs, Hearts };

void Describe(Base::TypeBuilder<Suit>& type) {
    type.Enumerators({"Clubs", "Hearts"});
}

namespace {

using testing::ElementsAre;
using Kind = Testing::ScriptedGui::Kind;
using Click = DesignConsoleButtonControl::ButtonClickParameters;

class ControlsTest : public testing::Test, protected Testing::ConsoleFixture {
protected:
    // The member initializer of the screen has already run when this body opens it.
    ControlsTest() { Open(screen); }

    /// What the fields show, after the given texts have been typed into the first, one per pass.
    std::vector<std::string> Type(std::initializer_list<std::string> texts) {
        for (const std::string& text : texts) {
            gui.Enter(text);
            world.Step();
        }
        // One more pass lets the field show the outcome of the last text, such as 3 again after a
        // refused 11.
        world.Step();
        return gui.Texts(Kind::TextField);
    }

    std::shared_ptr<DesignConsoleScreen> screen = std::make_shared<DesignConsoleScreen>();
};

TEST_F(ControlsTest, NumericFieldsPassOnOnlyNumbersWithinTheirBounds) {
    int whole = 3;
    screen->AddIntTextField(
        "Whole", [&] { return whole; }, [&](int value) { whole = value; }, 0, 10);
    // 11 and -1 lie just outside 0 to 10; 7x starts with a digit but is refused whole instead of
    // being read as 7.
    for (const std::string refused : {"11", "-1", "abc", "", "7x"}) {
        EXPECT_THAT(Type({refused}), ElementsAre("3")) << refused;
        EXPECT_EQ(whole, 3);
    }
    Type({" 7"});
    EXPECT_EQ(whole, 7);

    // Half a number is refused as it is typed; the GUI keeps it in the field that has focus.
    screen->RemoveAllControls();
    float real = 0;
    std::vector<float> told;
    screen->AddFloatTextField(
        "Real", -10, 10, [&] { return real; },
        [&](float value) {
            told.push_back(value);
            real = value;
        });
    // The lone minus, NaN and 1e9, which is above 10, tell nothing. "2." reads as 2 and is told
    // again although the value is unchanged, hence four calls for seven texts.
    EXPECT_THAT(Type({"-", "-5", "2", "2.", "2.5", "NaN", "1e9"}), ElementsAre("2.5"));
    EXPECT_THAT(told, ElementsAre(-5, 2, 2, 2.5f));

    std::uint64_t big = 0;
    screen->RemoveAllControls();
    screen->AddULongTextField(
        "Big", [&] { return big; }, [&](std::uint64_t value) { big = value; }, 0, UINT64_MAX);
    // 2 to the power 64 minus 1, which neither a signed 64-bit integer nor a double can hold
    // exactly.
    Type({"18446744073709551615"});
    EXPECT_EQ(big, UINT64_MAX);
}

TEST_F(ControlsTest, ValuesComeFromTheirGettersInEveryPassAndMakingTellsNobody) {
    int calls = 0;
    float kept = 5;
    std::string title = "First";
    screen->AddToggle("Sound", true, [&](bool) { ++calls; });
    screen->AddSlider("Speed", 0, 1, 0.5f, [&](float) { ++calls; });
    screen->AddTextField("Name", "Ada", [&](const std::string&) { ++calls; });
    // The program bounds what it is told, and the slider shows the value as taken.
    screen->AddSlider(
        "Kept", 0, 10, [&] { return kept; }, [&](float value) { kept = std::min(value, 8.0f); });
    // The click carries the context given here, and the handler uses it to turn the title from
    // First into Second.
    const auto button =
        screen->AddButton([&] { return title; }, [&](const Click& click) { title = click.Context.To<std::string>(); },
                          std::string("Second"));
    world.StepFrames(2);
    EXPECT_EQ(calls, 0);

    // Index 1 is the Kept slider, as Speed was added first. The setter cuts 9.5 to 8, and the
    // getter hands 8 back for drawing.
    gui.Slide(9.5f, 1);
    gui.Click("First");
    world.StepFrames(2);
    EXPECT_EQ(kept, 8);
    std::vector<float> shown;
    for (const auto& widget : gui.Widgets())
        if (widget.Kind == Kind::Slider)
            shown.push_back(widget.Value);
    EXPECT_THAT(shown, ElementsAre(0.5f, 8));
    EXPECT_TRUE(gui.Shows("Second"));
    // A fixed title replaces the getter, so the later change of the variable no longer reaches the
    // button.
    button->SetTitle("Fixed");
    title = "Third";
    world.Step();
    EXPECT_TRUE(gui.Shows("Fixed"));
    EXPECT_FALSE(gui.Shows("Third"));
}

TEST_F(ControlsTest, SlidersKeepToTheirRange) {
    std::vector<float> told;
    const auto tell = [&](float value) { told.push_back(value); };
    screen->AddDynamicRangeSlider("Zero", 0, tell);
    screen->AddDynamicRangeSlider("Some", 2.5f, tell);
    screen->AddIntSlider("Count", 0, 9, 3, tell);
    float referenced = 1;
    // No setter here: the slider passes its own function to the caller, which runs it on the
    // variable, so the value changes in place and told gets no entry.
    screen->AddSlider("Referenced", 0, 4,
                      [&](const DesignConsoleSliderControl::FloatReferenceCallback& use) { use(referenced); });
    screen->AddSlider("Unbounded", -INFINITY, INFINITY, 1, tell);
    for (int index = 0; index < 5; ++index)
        gui.Slide(100, index);
    world.StepFrames(2);
    // Sliding to 100 stops at the upper end. That is 0.1 for a dynamic range starting at 0 and 25,
    // ten times the start, for 2.5. The slider with infinite ends tells nothing.
    EXPECT_THAT(told, ElementsAre(0.1f, 25, 9));
    EXPECT_EQ(referenced, 4);
    EXPECT_TRUE(gui.Shows("9"));
    EXPECT_EQ(DesignConsoleSliderControl::FloatDisplayer(1234.5f), "1.23E+03");
    // Cut toward zero, where rounding would give -3.
    EXPECT_EQ(DesignConsoleSliderControl::IntDisplayer(-2.7f), "-2");
}

TEST_F(ControlsTest, GridsGroupsAndTheOrderOfDrawing) {
    std::vector<std::string> told;
    // Starting without a value, the grid offers an [Unset] button, which has a callback of its
    // own.
    screen->AddEnumSelectionGrid<Suit>(
        "Trump", std::nullopt, [&](Suit suit) { told.push_back(suit == Suit::Hearts ? "H" : "C"); },
        [&] { told.push_back("unset"); });
    bool visible = true;
    screen->AddGroup([&] { return visible; }, {std::make_shared<DesignConsoleTextControl>("In the group", false)});
    screen->AddButton("More", [&] { screen->AddText("Added"); });
    world.Step();
    EXPECT_THAT(gui.Texts(Kind::Button), testing::IsSupersetOf({"[Unset]", "Clubs", "Hearts"}));
    EXPECT_EQ(gui.Widgets()[2].Style.Tone, Motor::GuiTone::Accent);

    gui.Click("Hearts");
    gui.Click("More");
    visible = false;
    // The group's condition is asked again in this pass and hides it at once, while the text added
    // by the More handler first appears in the pass after.
    world.Step();
    EXPECT_FALSE(gui.Shows("In the group"));
    EXPECT_FALSE(gui.Shows("Added"));
    world.Step();
    EXPECT_TRUE(gui.Shows("Added"));
    gui.Click("[Unset]");
    world.Step();
    EXPECT_THAT(told, ElementsAre("H", "unset"));
}

TEST_F(ControlsTest, TextIsShownAsWritten) {
    // Markup tags are dropped, even the one left open, while % and ## stay. The byte ff cannot
    // occur in valid UTF-8, and the text after it must still be shown.
    screen->AddText("Label", "<b>100%</b> ##id \xff <color=red>open", false);
    // As a printf format, %s and %n would be taken for conversions; here they have to come out
    // literally.
    screen->AddText("%s %n ##", true);
    screen->AddButton("50% ##", [] {});
    world.Step();
    EXPECT_TRUE(gui.Shows("100% ##id"));
    EXPECT_TRUE(gui.Shows("open"));
    EXPECT_TRUE(gui.Shows("%s %n ##"));
    EXPECT_TRUE(gui.Shows("50% ##"));
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
