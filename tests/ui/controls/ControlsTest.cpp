/*
 * Plays finger gestures on controls built from JSON templates and checks their states, messages,
 * pictures and sounds. A `Witness` beside a control writes down each announced state and click, so
 * that a whole gesture can be compared as one string such as "1 0 posted click". States are sums
 * of flags: 1 is down, 2 selected and 4 disabled. Taking the string also empties it, so each
 * comparison covers what happened since the last one.
 */
#include "ScreenTest.h"
#include "base/Errors.h"
#include "base/Reflection.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "foundation/notifications/NotificationCenter.h"
#include "support/engine/RecordingAudio.h"
#include "support/platform/ScriptedDeviceUse.h"
#include "ui/controls/NinePointButton.h"
#include "ui/controls/SpriteButton.h"
#include "ui/controls/ValueSlider.h"
#include "ui/sprites/NinePoint.h"
#include "ui/text/TextBox.h"
#include "ui/touch/TouchDispatcher.h"

namespace {

using namespace Zarel::Ui;
using testing::ElementsAre;
using testing::IsEmpty;

/// Notes what the control beside it announces: each new state as its number.
class Witness final : public Motor::Component {
public:
    // Templates create components and deliver messages by name, so the class, its two
    // announcements and `Hear` must be registered here. `Hear` is a message as well so that
    // forwarded clicks can be aimed at it.
    static void Describe(Base::TypeBuilder<Witness>& type) {
        type.Extends<Component>().Constructible(Base::Audience::Templates);
        type.Message("OnControlStateChanged", &Witness::OnState).Message("OnClick", &Witness::OnClick);
        type.Message("Hear", &Witness::Hear);
    }

    void Hear(const std::string& word) { heard += (heard.empty() ? "" : " ") + word; }
    std::string Take() { return std::exchange(heard, {}); }

private:
    void OnState(const Control::ControlStateChangedMessageParameters& change) {
        Hear(std::to_string(static_cast<int>(change.NewState)));
    }
    void OnClick() { Hear("click"); }

    std::string heard;
};

/// Takes every beginning as a whole, and leaves the rest to the finger it follows.
class Grabber final : public Control {
public:
    std::string Take() { return std::exchange(calls, {}); }

private:
    // Answering true here claims the touch, so `TouchBegan` is not called and "began" must not
    // appear in the record.
    bool TouchesBegan(TouchList /*touches*/) override { return true; }
    bool TouchBegan(const BrisvaleTouch& /*touch*/) override { return Note("began"); }
    bool TouchMoved(const BrisvaleTouch& /*touch*/) override { return Note("moved"); }
    bool TouchEnded(const BrisvaleTouch& /*touch*/) override { return Note("ended"); }

    bool Note(std::string_view call) {
        calls += (calls.empty() ? "" : " ") + std::string(call);
        return true;
    }

    std::string calls;
};

class ControlsTest : public Testing::ScreenTest {
protected:
    // Registration has to come before the first `Show`, since the templates name `Witness`.
    ControlsTest() { Base::TypeRegistry::Instance().Add<Witness>(); }

    /// A touchable square at that x, as an entry of "children".
    static std::string Square(const std::string& name, int x, const std::string& parts) {
        // The text of `parts` follows a comma, so it must hold at least one entry and must not end
        // in a comma itself.
        return '"' + name + R"(": {"position": [)" + std::to_string(x) +
               R"(, 0], "SizeBehavior": {"LayoutSize": [2, 2]}, "SpriteRenderer": {}, "Witness": {}, )" + parts + "}";
    }

    Button& ShowButton(const std::string& parts) {
        Show("{" + Square("Button", 0, parts) + "}");
        return Get<Button>("Button");
    }

    std::string Heard(std::string_view name = "Button") const { return Get<Witness>(name).Take(); }

    Testing::RecordingAudio& audio = Testing::RecordingAudio::Install();
};

TEST_F(ControlsTest, AButtonClicksOnlyWhenTheFingerLiftsOnIt) {
    Button& button = ShowButton(R"("Button": {})");
    // The sound belongs to the class, not to one button, so it is set without going through
    // `button`.
    Button::ClickSound() = Motor::Resources::Require<Motor::AudioClip>("sounds/button-click");
    auto& witness = Get<Witness>("Button");
    Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(
        &witness, [&](const Zarel::Util::Notification&) { witness.Hear("posted"); }, "ButtonPressed", &button);

    // Lifting at x 5, outside the square that reaches from -1 to 1, releases the button without a
    // click.
    finger.Drag(button, {5, 0});
    EXPECT_EQ(Heard(), "1 0");

    finger.Press(button);
    // Switching touches off in mid-press lets the button up, and switching them on again does not
    // revive the press.
    TouchDispatcher::SetEnabled(false);
    TouchDispatcher::SetEnabled(true);
    finger.Lift();
    EXPECT_EQ(Heard(), "1 0");

    finger.Press(button);
    button.SetDisabled(true);
    finger.Lift();
    finger.Tap(button);
    button.SetDisabled(false);
    // 1 for the press, 5 when disabled while held, 4 when the finger lifts and 0 when enabled. The
    // tap in between leaves no trace.
    EXPECT_EQ(Heard(), "1 5 4 0");
    EXPECT_THAT(audio.Sounds, IsEmpty());

    finger.Press(button).MoveTo({5, 0}).MoveTo(button).Lift();
    // Leaving gives 0 and coming back gives 1 again. The notification is posted before the click
    // message is sent.
    EXPECT_EQ(Heard(), "1 0 1 0 posted click");
    EXPECT_EQ(audio.Sounds.size(), 1u);

    // Enabling what is not disabled says nothing, but it can be touched again.
    button.InteractionEnabled = false;
    button.SetDisabled(false);
    finger.Tap(button);
    EXPECT_EQ(Heard(), "1 0 posted click");
}

TEST_F(ControlsTest, AControlThatTakesTheBeginningAsAWholeStillFollowsItsFinger) {
    Show("{" + Square("Pad", 0, R"("ControlLayer": {})") + "}");
    auto& pad = At("Pad").AddComponent<Grabber>();
    finger.Press(pad).MoveTo({1, 0}).Lift();
    EXPECT_EQ(pad.Take(), "moved ended");
}

TEST_F(ControlsTest, SwitchesToggleAndRadioButtonsClearTheirOwnGroup) {
    // "State" starts the radio buttons out selected, so clearing a group shows up as a 0.
    const std::string radio = R"("Button": {"Behavior": "Radio", "State": "Selected"}, "tag": )";
    Show("{" + Square("A", -6, radio + R"("one")") + "," + Square("B", -3, radio + R"("one")") + "," +
         Square("Other", 0, radio + R"("two")") + "," +
         Square("Switch", 3, R"("Button": {"Behavior": "Switch"}, "tag": "one")") + "}");

    // Selects the switch before A is tapped. It carries the same tag as A's group, so it would
    // announce a 0 if that group's clearing reached it.
    Get<Button>("Switch").Click();
    finger.Tap(At("A"));
    // Press and release give 3 and 2 as A is already selected; then the group is cleared, A
    // included, and A is selected anew before its click.
    EXPECT_EQ(Heard("A"), "3 2 0 2 click");
    EXPECT_EQ(Heard("B"), "0");
    EXPECT_EQ(Heard("Other"), "");
    Get<Button>("Switch").Click();
    EXPECT_EQ(Heard("Switch"), "2 click 0 click");
}

TEST_F(ControlsTest, ClicksAreForwardedUnlessAMonkeyMustBeKeptOut) {
    // The suffix "#2" lets a second component of one type stand under its own key. The first entry
    // sends its number 7 because it does not ask for the string argument.
    Button& button = ShowButton(R"("Button": {},
        "SendMessageOnClick": {"MethodName": "Hear", "Target": ".", "IntArgument": 7, "StringArgument": "seven"},
        "SendMessageOnClick#2": {"MethodName": "Hear", "Target": ".", "StringArgument": "go", "UseStringArgument": true})");
    Testing::ScriptedDeviceUse::Install().Monkey = true;
    button.Click();
    EXPECT_EQ(Heard(), "click 7 go");
    button.IgnoreMonkeyClicks = true;
    button.Click();
    EXPECT_EQ(Heard(), "");
}

TEST_F(ControlsTest, ASpriteButtonKeepsItsPictureWhereAStateHasNone) {
    Button& button =
        ShowButton(R"("SpriteButton": {"UpSprite": "art/cards/back", "DownSprite": "art/cards/ace-of-hearts",
                                                   "DisabledSprite": "art/cards/queen-of-spades"})");
    const auto& pictures = Get<SpriteButton>("Button");
    // The order counts: 5 follows 4 and 3 follows 0. Neither has a sprite of its own, so the
    // picture of the case before is expected to remain.
    const std::pair<int, std::shared_ptr<Motor::Sprite>> cases[] = {
        {1, pictures.DownSprite}, {4, pictures.DisabledSprite}, {5, pictures.DisabledSprite},
        {0, pictures.UpSprite},   {3, pictures.UpSprite},
    };
    for (const auto& [state, sprite] : cases) {
        button.SetState(Control::ControlState{state});
        EXPECT_EQ(Get<Motor::SpriteRenderer>("Button").Sprite, sprite) << state;
    }
    // Falling back drops the lowest flag that is set: 7 becomes 6, and 6 becomes 4.
    EXPECT_EQ(Control::FallbackState(Control::ControlState{7}), Control::ControlState{6});
    EXPECT_EQ(Control::FallbackState(Control::ControlState{6}), Control::ControlState{4});
}

TEST_F(ControlsTest, ANineSliceButtonLowersItsLabelAndFallsBackToPlainerStates) {
    Show(R"({"Button": {"SizeBehavior": {"LayoutSize": [8, 2]},
        "NinePoint": {"SlicedSprite": "art/buttons/primary", "DesiredSize": [8, 2], "Color": "white"},
        "NinePointButton": {"UpProperties": ["art/buttons/primary"],
                            "DownProperties": ["art/buttons/primary-pressed", "red", 0.25]},
        "children": {"Label": {"position": [0, 1], "TextBox": {}}}}})");
    auto& button = Get<NinePointButton>("Button");
    const auto& slices = Get<NinePoint>("Button");
    const auto& label = Get<TextBox>("Button/Label");

    button.SetSelected(true);
    // Pressed while selected, the state is 3, which has no properties of its own and shows those
    // for down. The 0.25 in them lowers the label from 1 to 0.5 on this button of height 2.
    finger.Press(button);
    EXPECT_EQ(slices.Sprite(), button.DownProperties().Image);
    EXPECT_EQ(label.Color(), Motor::Color::Red);
    EXPECT_EQ(label.GetTransform().LocalPosition().y, 0.5f);
    finger.Lift();
    // Still selected, the state is now 6. Nothing is set for disabled yet, so the up properties
    // return and the label goes back to 1.
    button.SetDisabled(true);
    EXPECT_EQ(slices.Sprite(), button.UpProperties().Image);
    EXPECT_EQ(label.GetTransform().LocalPosition().y, 1);

    using enum Control::ControlState;
    const auto grey = Motor::Resources::Require<Motor::Sprite>("art/buttons/disabled");
    // A combination of states is refused with a log entry, and the picture on show does not
    // change.
    button.SetImage(Down | Disabled, grey);
    EXPECT_TRUE(world.Logged("Setting properties for state Down, Disabled is not currently supported."));
    EXPECT_NE(slices.Sprite(), grey);
    // The button is disabled at this moment, so a picture for that state shows at once.
    button.SetImage(Disabled, grey);
    EXPECT_EQ(slices.Sprite(), grey);
}

TEST_F(ControlsTest, AnAnimationButtonDrivesItsAnimator) {
    Button& button = ShowButton(R"("Animator": {}, "AnimationButton": {"State": "Selected", "Animator": ".",
        "DownParameter": "down", "SelectedParameter": "on", "ClickedTrigger": "pop"})");
    const auto& animator = Get<Motor::Animator>("Button");
    EXPECT_TRUE(animator.GetBool("on"));
    finger.Press(button);
    EXPECT_TRUE(animator.GetBool("down"));
    // The trigger belongs to the click, which comes with the lift, while the "down" parameter
    // follows the press itself.
    EXPECT_FALSE(animator.TriggerPending("pop"));
    finger.Lift();
    EXPECT_FALSE(animator.GetBool("down"));
    EXPECT_TRUE(animator.TriggerPending("pop"));
}

// Five positions between x -2 and 2 lie one unit apart: index 0 is at -2, 2 at 0 and 4 at 2.
class SliderTest : public ControlsTest {
protected:
    void SetUp() override {
        Show(R"({"Slider": {"SizeBehavior": {"LayoutSize": [8, 2]}, "ValueSlider": {"SliderHandle": "Handle",
            "HandleLeftX": -2, "HandleRightX": 2, "SliderPositions": 5, "TickSound": "sounds/slider-tick"}, "children": {)" +
             Square("Handle", -2, R"("active": true)") + "}}}");
        // Chosen before the handler is attached, so that `changes` starts out empty with the
        // handle at 0.
        Slider().SetSelectedItemIndex(2);
        Slider().ValueChange += [this](ValueSlider&, const ValueChangeEventArgs& change) {
            changes.emplace_back(change.PreviousValue, change.Value);
        };
    }

    ValueSlider& Slider() const { return Get<ValueSlider>("Slider"); }
    float HandleX() const { return At("Slider/Handle").GetTransform().LocalPosition().x; }

    std::vector<std::pair<int, int>> changes;
};

TEST_F(SliderTest, TheHandleClingsToNotchesAndFollowsTheFingerBetweenThem) {
    finger.Press({0, 0});
    // Near a notch the handle stays on it, as at 0.3 and 0.2; halfway, at 0.5, it goes with the
    // finger; past the end it stops at 2. The finger's y of 3 is off the slider, yet the drag goes
    // on.
    for (const auto& [x, shown] : {std::pair(0.3f, 0.0f), {0.5f, 0.5f}, {0.2f, 0.0f}, {0.7f, 1.0f}, {9.0f, 2.0f}}) {
        finger.MoveTo({x, 3});
        EXPECT_NEAR(HandleX(), shown, 1e-4) << x;
    }
    finger.Lift();
    // The stay at 0.5 reports nothing: a change is announced when the handle reaches another
    // notch.
    EXPECT_THAT(changes, ElementsAre(std::pair(2, 3), std::pair(3, 4)));
    EXPECT_EQ(audio.Sounds.size(), 2u);

    // Letting go asks for a tick at the next move, also one made by code, and only at that one.
    Slider().SetSelectedItemIndex(4);
    EXPECT_EQ(audio.Sounds.size(), 2u) << "The handle is on that notch already";
    Slider().SetSelectedItemIndex(0);
    // The tick owed since the release was spent on the move to 0, so this one is silent.
    Slider().SetSelectedItemIndex(1);
    EXPECT_EQ(audio.Sounds.size(), 3u);
}

TEST_F(SliderTest, LetGoItSettlesOnTheNearestNotchAndOfTwoOnTheHigher) {
    finger.Press({0, 0}).MoveTo({-0.4f, 0});
    // Cancelling counts as letting go: the handle returns to the notch at 0, the nearest to -0.4.
    Get<TouchDispatcher>("../Camera").CancelAllTouches();
    finger.Lift();
    EXPECT_EQ(HandleX(), 0);

    finger.Press({0, 0});
    // Put exactly between the notches at 0 and 1 by hand, so that the release has to settle the
    // tie.
    At("Slider/Handle").GetTransform().SetLocalPosition({0.5f, 0, 0});
    finger.Lift();
    EXPECT_EQ(HandleX(), 1);
    EXPECT_THAT(changes, ElementsAre(std::pair(2, 3)));
}

TEST_F(SliderTest, ANotchThatIsNotThereIsRefusedBeforeAnyChange) {
    // Valid indices run from 0 to 4, so 5 and -1 are the nearest ones outside.
    EXPECT_THROW(Slider().SetSelectedItemIndex(5), Base::ArgumentError);
    EXPECT_THROW(Slider().SetSelectedItemIndex(-1), Base::ArgumentError);
    EXPECT_EQ(Slider().SelectedItemIndex(), 2);
    EXPECT_THAT(changes, IsEmpty());
}

}  // namespace
