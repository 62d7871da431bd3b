/*
 * Opens dialogs in a test world, answers them through a scripted GUI, the key queue or direct
 * calls, and checks what their callbacks receive. The fixture's callbacks append to one result
 * list, which is read after the world has stepped, because answers arrive with a frame. Window ids
 * and the blocking of other input are state that open dialogs share, so several tests keep more
 * than one open. Native alerts take a separate route, through a scripted alert list.
 */
#include "engine/canvas/EventSystem.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputQueue.h"
#include "support/engine/ScriptedGui.h"
#include "support/platform/ScriptedAlerts.h"
#include "support/ui/Finger.h"
#include "support/ui/TouchScreen.h"
#include "ui/RegisterTypes.h"
#include "ui/controls/Button.h"
#include "ui/dialogs/GUIDialog.h"
#include "ui/dialogs/NativeDialog.h"
#include "ui/touch/TouchDispatcher.h"

#include <gtest/gtest.h>

namespace Zarel::Util {
namespace {

using enum GUIDialog::Result;

class DialogsTest : public testing::Test {
protected:
    // Makes a new object per call, so that several dialogs can be open side by side.
    GUIDialog& Ask() {
        return GUIDialog::ShowDialog(Motor::SceneObject::Create(), "<b>100%</b>", "##Title", "Retry", "Give up",
                                     [this](GUIDialog::Result result) { results.push_back(result); });
    }

    static bool TouchesAreOn() { return Motor::Camera::Main()->GetComponent<Ui::TouchDispatcher>()->Enabled(); }

    // Declared before the world and so destroyed after it: a dialog that reports while the world
    // is torn down still finds the list.
    std::vector<GUIDialog::Result> results;
    // Registers the UI types before root is built from a template that names them.
    Testing::World world{Ui::RegisterTypes};
    Testing::ScriptedGui& gui = Testing::ScriptedGui::Install();
    Motor::SceneObject& root = Testing::MakeTouchScreen(
        R"({"Play": {"SizeBehavior": {"LayoutSize": [4, 2]}, "ControlLayer": {}, "Button": {"Behavior": "Switch"}}})");
};

TEST_F(DialogsTest, EachDialogReportsOnce) {
    Ask();
    gui.Click("Retry");
    world.Step();
    EXPECT_EQ(results, std::vector{Yes});
    EXPECT_TRUE(gui.Shows("<b>100%</b>"));

    Ask();
    gui.Click("Give up");
    world.Step();

    Ask();
    Motor::InputQueue::Instance().KeyDown(Motor::Key::Escape);
    Motor::InputQueue::Instance().KeyUp(Motor::Key::Escape);
    world.StepFrames(2);

    // Destroying the object counts as an answer and reports Destroyed.
    Ask().Object().Destroy();
    world.Step();

    GUIDialog& hidden = Ask();
    // The first dismissal wins: the No that follows is dropped, and switching the object off does
    // not hold back or replace the Dismissed.
    hidden.Dismiss(Dismissed);
    hidden.Dismiss(No);
    hidden.Object().SetActive(false);
    world.StepFrames(2);
    EXPECT_EQ(results, (std::vector{Yes, No, Escape, Destroyed, Dismissed}));
}

TEST_F(DialogsTest, InputReturnsWithTheLastDialogEvenIfItsCallbackRaises) {
    const auto& events = world.Add<Motor::EventSystem>();
    GUIDialog& first = Ask();
    // The error from this callback must not keep input blocked; the world collects it, and it is
    // counted below.
    GUIDialog& second = GUIDialog::ShowAlert(root, "", "", "OK", [](auto) { throw std::runtime_error("careless"); });
    EXPECT_EQ(second.WindowID(), 1001);

    first.Dismiss(Yes);
    world.Step();
    // One dialog is still open, so both the event system and the touches must be off.
    EXPECT_FALSE(events.Enabled() || TouchesAreOn());
    second.Dismiss(Yes);
    world.Step();
    EXPECT_TRUE(events.Enabled() && TouchesAreOn());
    EXPECT_EQ(world.TakeErrors().size(), 1u);
    // With both dialogs closed their ids are free, and numbering starts again at 1000.
    EXPECT_EQ(Ask().WindowID(), 1000);
}

TEST_F(DialogsTest, AWindowIdIsNeverTakenTwice) {
    GUIDialog& first = Ask();
    const GUIDialog& second = Ask();
    // Switching off and on must give back 1000, not the next free 1002, which the third dialog
    // gets.
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ(first.WindowID(), 1000);
    EXPECT_EQ(second.WindowID(), 1001);
    EXPECT_EQ(Ask().WindowID(), 1002);

    // One that is switched off keeps its id for when it comes back.
    GUIDialog& hidden = Ask();
    hidden.SetEnabled(false);
    const GUIDialog& next = Ask();
    hidden.SetEnabled(true);
    EXPECT_NE(next.WindowID(), hidden.WindowID());
}

TEST_F(DialogsTest, OpeningInMidPressCancelsThePress) {
    Ui::Button& button = *root.Find("Play")->GetComponent<Ui::Button>();
    world.Step();

    Testing::Finger finger(world);
    finger.Press(button);
    // Opened and dismissed before a frame passes, the dialog must still cancel the press, so the
    // lift does not turn the switch on. The tap afterwards shows that input has come back.
    Ask().Dismiss(Yes);
    world.Step();
    finger.Lift();
    EXPECT_FALSE(button.Selected());
    finger.Tap(button);
    EXPECT_TRUE(button.Selected());
}

TEST_F(DialogsTest, APromptLimitsItsEntry) {
    std::string entered;
    // The callback reads the entry through root, so the dialog component must still be attached
    // when it runs.
    GUIDialog::ShowTextPrompt(root, "Name?", "Ada", 8, "", "OK", {},
                              [&](auto) { entered = root.GetComponent<GUIDialog>()->InputText; });
    gui.Enter("0123456789");
    gui.Click("OK");
    world.Step();
    EXPECT_EQ(entered, "01234567");
}

TEST_F(DialogsTest, ItsFontsGrowWithTheScreenInWholePixels) {
    using Kind = Testing::ScriptedGui::Kind;
    // Screen, then the font sizes of the window and buttons and of the message and field, and the message's padding.
    const std::tuple<int, int, float, float, float> cases[] = {{960, 640, 28, 24, 24}, {1920, 1080, 47, 40, 40}};
    for (const auto& [width, height, large, small, padding] : cases) {
        Motor::Screen::Configure(width, height);
        GUIDialog::ShowTextPrompt(Motor::SceneObject::Create(), "Name?", "Ada", -1, "Player", "OK", "Cancel", {});
        world.Step();
        for (const auto& widget : gui.Widgets()) {
            const bool isLarge = widget.Kind == Kind::Window || widget.Kind == Kind::Button;
            EXPECT_EQ(widget.Style.FontSize, isLarge ? large : small) << widget.Text;
            EXPECT_EQ(widget.Style.PaddingTop, widget.Kind == Kind::Label ? padding : 0) << widget.Text;
        }
        // Window, message, field and two buttons. The Escape below closes this prompt, or the next
        // round would count its widgets too.
        EXPECT_EQ(gui.Widgets().size(), 5u);
        Motor::InputQueue::Instance().KeyDown(Motor::Key::Escape);
        Motor::InputQueue::Instance().KeyUp(Motor::Key::Escape);
        world.StepFrames(2);
    }
}

TEST_F(DialogsTest, NativeAnswersReachTheirOwnDialogs) {
    auto& alerts = Testing::ScriptedAlerts::Install();
    std::vector<int> answers;
    NativeDialog::Show("Old", "Update?", {"Later", "Now"}, [&](int button) { answers.push_back(button); });
    NativeDialog::Show("Old", "Sure?", {"No", "Yes"}, [&](int button) { answers.push_back(button * 10); });
    NativeDialog::Show("Old", "Goodbye", "Quit", [&] { answers.push_back(7); });
    // The temporary pointer is gone after this statement, yet the alert must still appear two
    // frames later, with an "OK" button by default.
    std::make_shared<NativeDialog>()->Show({});
    EXPECT_TRUE(alerts.Shown.empty());

    world.StepFrames(2);
    ASSERT_EQ(alerts.Shown.size(), 4u);
    EXPECT_EQ(alerts.Shown[0].Message, "Update?");
    EXPECT_EQ(alerts.Shown[3].Buttons, std::vector<std::string>{"OK"});
    // An alert closed without a button reports -1, hence 1, then -1 * 10 = -10. The third callback
    // takes no index and runs all the same; the fourth alert has no callback and adds nothing.
    for (const std::optional<int> button : {std::optional(1), {}, {}, {0}})
        alerts.Press(button);
    EXPECT_EQ(answers, (std::vector{1, -10, 7}));
}

}  // namespace
}  // namespace Zarel::Util
