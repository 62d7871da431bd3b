/*
 * Checks who may arm the design console, which gesture opens it and what the game notices of it.
 * Enabling works only on a test device; it stores the build number in a preference and puts a
 * listener object in the scene. The listener waits for a click with Shift held and then opens the
 * window as a component on its own object. Initialize arms the console again after a restart if
 * the stored number is that of the running build. Tests therefore mark the device first, enable
 * the console, and then send input and step frames.
 */
#include "console/toggler/DesignConsoleToggler.h"
#include "backend/client/RequestParameters.h"
#include "engine/input/InputQueue.h"
#include "engine/preferences/Preferences.h"
#include "engine/scene/Scene.h"
#include "platform/BuildInfo.h"
#include "support/console/ConsoleFixture.h"
#include "support/ui/TouchScreen.h"
#include "ui/RegisterTypes.h"
#include "ui/touch/TouchDispatcher.h"

#include <gmock/gmock.h>

namespace Zarel::Util::DesignConsole {
namespace {

namespace Toggler = DesignConsoleToggler;

class TogglerTest : public testing::Test, protected Testing::ConsoleFixture {
protected:
    TogglerTest() : ConsoleFixture([] { Ui::RegisterTypes(); }) {
        // A window opened by the gesture gets a plain screen as its root, in place of the full
        // main screen.
        DesignConsoleDisplayer::SetMainScreenType<DesignConsoleScreen>();
    }

    // Has to run before the console is enabled, since on an unmarked device the request is
    // refused.
    static void MakeTestDevice() { Motor::Preferences::SetInt("isATestDevice", 1); }

    static bool WindowOpen() { return !Motor::Scene::Instance().FindComponents<DesignConsoleDisplayer>().empty(); }

    // The key and the finger go down before the same frame, so the listener finds both held at
    // once. The finger stays down for that frame and is lifted after it; two more frames let the
    // window open and draw.
    void ShiftClick(bool shift = true) {
        Motor::InputQueue& input = Motor::InputQueue::Instance();
        if (shift)
            input.KeyDown(Motor::Key::Shift);
        input.FingerDown(0, {20, 20});
        world.Step();
        input.FingerUp(0, {20, 20});
        if (shift)
            input.KeyUp(Motor::Key::Shift);
        world.StepFrames(2);
    }
};

TEST_F(TogglerTest, AnOrdinaryDeviceIsRefusedSilentlyAndKeepsTheStoreAsItWas) {
    // The key is valid for this build, so only the missing test device mark can be the reason for
    // the refusal.
    Motor::Preferences::SetInt(Toggler::PrefKey, BuildInfo::BuildNumber);
    Toggler::Initialize();
    Toggler::SetDesignConsoleEnabled(true);
    EXPECT_FALSE(Toggler::DesignConsoleEnabled());
    EXPECT_FALSE(Toggler::Listener());
    EXPECT_EQ(Motor::Preferences::GetInt(Toggler::PrefKey), BuildInfo::BuildNumber) << "The key stays";
    ShiftClick();
    EXPECT_FALSE(WindowOpen());
    EXPECT_FALSE(Ondrel::RequestParameters::Instance().Cheated);
}

TEST_F(TogglerTest, OnATestDeviceTheSwitchHoldsAcrossRestartsOfTheSameBuildOnly) {
    MakeTestDevice();
    Toggler::SetDesignConsoleEnabled(true);
    Toggler::SetDesignConsoleEnabled(true);
    // Enabled twice, but there is still one listener.
    EXPECT_EQ(Motor::Scene::Instance().FindComponents<Toggler::ConsoleDisplayListener>().size(), 1u);
    EXPECT_EQ(Motor::Preferences::GetInt(Toggler::PrefKey), BuildInfo::BuildNumber);
    const Motor::Ref<Motor::SceneObject> listener = Toggler::Listener();
    EXPECT_TRUE(listener->SurvivesSceneLoads());

    // Off keeps the object, switched off, and on again reuses it.
    Toggler::SetDesignConsoleEnabled(false);
    EXPECT_FALSE(listener->ActiveSelf());
    // Switching off removes the key, so the console would not come back after a restart.
    EXPECT_FALSE(Motor::Preferences::HasKey(Toggler::PrefKey));
    Toggler::SetDesignConsoleEnabled(true);
    EXPECT_EQ(Toggler::Listener(), listener);
    EXPECT_TRUE(listener->ActiveSelf());

    world.Restart();
    Toggler::Initialize();
    EXPECT_TRUE(Toggler::DesignConsoleEnabled());

    // A key that another build wrote arms nothing, and stays until the console is next switched on.
    Motor::Preferences::SetInt(Toggler::PrefKey, BuildInfo::BuildNumber - 1);
    world.Restart();
    Toggler::Initialize();
    EXPECT_FALSE(Toggler::DesignConsoleEnabled());
    EXPECT_EQ(Motor::Preferences::GetInt(Toggler::PrefKey), BuildInfo::BuildNumber - 1);
}

TEST_F(TogglerTest, OnlyAShiftClickOpensTheWindowWhichThenMarksTheBackendsRequests) {
    MakeTestDevice();
    Toggler::SetDesignConsoleEnabled(true);
    ShiftClick(false);
    EXPECT_FALSE(WindowOpen());
    EXPECT_FALSE(Toggler::DesignConsoleDisplaying());

    ShiftClick();
    EXPECT_TRUE(WindowOpen());
    EXPECT_TRUE(Toggler::DesignConsoleDisplaying());
    EXPECT_TRUE(Ondrel::RequestParameters::Instance().Cheated);
    // On the listener's own object, which survives scene loads.
    EXPECT_TRUE(Toggler::Listener()->GetComponent<DesignConsoleDisplayer>());

    // Opening it again replaces the window; dismissing it ends the display but not the switch.
    ShiftClick();
    // The click came while a window was open; a second displayer next to the first would make this
    // two.
    EXPECT_EQ(Motor::Scene::Instance().FindComponents<DesignConsoleDisplayer>().size(), 1u);
    Press("Dismiss");
    EXPECT_FALSE(Toggler::DesignConsoleDisplaying());
    EXPECT_TRUE(Toggler::DesignConsoleEnabled());

    // Switched off, the gesture does nothing.
    Toggler::SetDesignConsoleEnabled(false);
    ShiftClick();
    EXPECT_FALSE(WindowOpen());
}

TEST_F(TogglerTest, TheClickThatOpensTheWindowNeverReachesTheGame) {
    Testing::MakeTouchScreen();
    std::vector<Motor::TouchPhase> heard;
    Ui::TouchDispatcher::TouchOccurred() +=
        [&](Ui::TouchDispatcher&, Ui::TouchDispatcher::TouchOccurredEventArgs& args) {
            heard.push_back(args.TouchEvent.Phase);
        };
    MakeTestDevice();
    Toggler::SetDesignConsoleEnabled(true);
    world.Step();

    // Shift goes down first, as a tester's hand does, and comes up last.
    Motor::InputQueue& input = Motor::InputQueue::Instance();
    input.KeyDown(Motor::Key::Shift);
    // Shift gets a frame of its own here, unlike in ShiftClick, so the key is already held when
    // the finger arrives.
    world.Step();
    input.FingerDown(0, {300, 300});
    world.Step();
    // The window opens on the press, before the finger is lifted. That is why the start of the
    // touch can be kept from the game too.
    EXPECT_TRUE(WindowOpen());
    input.FingerUp(0, {300, 300});
    world.StepFrames(2);
    input.KeyUp(Motor::Key::Shift);
    world.Step();
    EXPECT_THAT(heard, testing::IsEmpty()) << "Not even a press that is then cancelled";

    // Once the window has gone, a click without Shift is the game's again.
    Press("Dismiss");
    // The same subscriber now hears a touch begin, which shows that the empty list above was no
    // fault of the subscription.
    ShiftClick(false);
    EXPECT_FALSE(WindowOpen());
    EXPECT_THAT(heard, testing::Contains(Motor::TouchPhase::Began));
}

TEST(TouchGesture, TakesTwoFingersTappingRepeatedlyAtOnce) {
    using Phase = Motor::TouchPhase;
    const auto touch = [](int finger, int taps, Phase phase = Phase::Began) {
        return Motor::Touch{.FingerId = finger, .Phase = phase, .TapCount = taps};
    };
    // The gesture needs two fingers with at least two taps each, down at the same time. One finger
    // with three taps is not enough, nor is a second finger with one tap or with a cancelled
    // touch. A third finger with a single tap does no harm.
    const struct {
        std::vector<Motor::Touch> Touches;
        bool Holds;
    } cases[] = {
        {{}, false},
        {{touch(0, 3)}, false},
        {{touch(0, 2), touch(1, 2)}, true},
        {{touch(0, 2), touch(1, 1)}, false},
        {{touch(0, 2), touch(1, 2, Phase::Canceled)}, false},
        {{touch(0, 2), touch(1, 2, Phase::Stationary), touch(2, 1)}, true},
    };
    for (const auto& [touches, holds] : cases)
        EXPECT_EQ(Toggler::TouchGestureHolds(touches), holds) << touches.size();
}

// Refuses whatever the input, so whether a click opens the window tells which listener is at work.
class Unwilling : public Toggler::ConsoleDisplayListener {
public:
    bool ShouldDisplayConsoleNow() const override { return false; }
};

TEST_F(TogglerTest, AListenerClassOfTheGamesOwnTakesThePlaceOfTheCurrentOne) {
    // Before there is an object, only the class is kept.
    Toggler::SetConsoleDisplayListenerClass<Unwilling>();
    EXPECT_FALSE(Toggler::Listener());
    MakeTestDevice();
    Toggler::SetDesignConsoleEnabled(true);
    EXPECT_TRUE(Toggler::Listener()->GetComponent<Unwilling>());
    ShiftClick();
    EXPECT_FALSE(WindowOpen());

    Toggler::SetConsoleDisplayListenerClass<Toggler::ConsoleDisplayListener>();
    world.Step();
    const auto listeners = Toggler::Listener()->GetComponents<Toggler::ConsoleDisplayListener>();
    // Exactly one listener is left a frame after the change. The count alone does not say which,
    // because Unwilling derives from the class asked for; the cast below settles it.
    ASSERT_EQ(listeners.size(), 1u);
    EXPECT_FALSE(listeners[0].As<Unwilling>());
    ShiftClick();
    EXPECT_TRUE(WindowOpen());
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
