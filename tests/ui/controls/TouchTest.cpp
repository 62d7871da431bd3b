/*
 * Checks how TouchDispatcher hands touches to controls: which control gets them, in what groups,
 * and what happens on cancelling, failure or interception. Two Pads stand at x = -5 and x = 5 and
 * note each handler call in order; a test acts with fingers and then compares what Take returns.
 * Touches come either from a Finger, whose actions run frames, or from Land, which only queues
 * them so that they share the next frame. Several tests add handlers to the static TouchOccurred
 * event and clear them again.
 */
#include "ScreenTest.h"
#include "base/Errors.h"
#include "engine/input/InputQueue.h"
#include "ui/controls/Control.h"
#include "ui/touch/TouchEventListener.h"

namespace {

using namespace Zarel::Ui;
using testing::ElementsAre;
using Testing::Finger;
using testing::IsEmpty;

/// Notes its singular handlers by name, and its plural ones with the number of touches.
class Pad final : public Control {
public:
    bool TakesTouches = true;
    Base::Delegate<void(const std::string&)> Then;
    Motor::Vector2 Way;

    // Empties the list as it returns it, so a check sees only the calls since the last one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

private:
    // The call is recorded before Then runs. It is therefore kept when Then throws, and calls that
    // Then sets off come after it in the list.
    bool Note(std::string call, bool answer) {
        calls.push_back(call);
        if (Then)
            Then(call);
        return answer;
    }
    // Answers false, and the sequences expected below have the singular handler called after the
    // plural one.
    bool NoteAll(const char* phase, TouchList touches) { return Note(phase + std::to_string(touches.size()), false); }

    bool TouchesBegan(TouchList touches) override { return NoteAll("B", touches); }
    bool TouchesMoved(TouchList touches) override { return NoteAll("M", touches); }
    bool TouchesEnded(TouchList touches) override { return NoteAll("E", touches); }
    bool TouchesCanceled(TouchList touches) override { return NoteAll("C", touches); }
    bool TouchBegan(const BrisvaleTouch&) override { return Note("began", TakesTouches); }
    bool TouchEnded(const BrisvaleTouch&) override { return Note("ended", true); }
    bool TouchCanceled(const BrisvaleTouch&) override { return Note("canceled", true); }
    bool TouchMoved(const BrisvaleTouch& touch) override {
        Way = touch.Position() - touch.PreviousPosition();
        return Note("moved", true);
    }

    std::vector<std::string> calls;
};

class TouchTest : public Testing::ScreenTest {
protected:
    void SetUp() override {
        Show(R"({"Left": {"position": [-5, 0], "SizeBehavior": {"LayoutSize": [4, 4]}, "ControlLayer": {}},
                 "Right": {"position": [5, 0], "SizeBehavior": {"LayoutSize": [4, 4]}, "ControlLayer": {}}})");
        left = &At("Left").AddComponent<Pad>();
        right = &At("Right").AddComponent<Pad>();
    }

    /// Without a frame, so that several can land in one.
    static void Land(int id, float pixelX) { Motor::InputQueue::Instance().FingerDown(id, {pixelX, 360}); }

    // Pixels for x = -5 and x = 5 in the world: 640 is the middle and a unit is 40 pixels.
    static constexpr float OnLeft = 440;
    static constexpr float OnRight = 840;

    Pad* left = nullptr;
    Pad* right = nullptr;
};

TEST_F(TouchTest, ATouchStaysWithTheControlItBeganOnAndIsSilentWhileStill) {
    // The finger ends up over the right pad, yet the left one gets the move and the end. The hold
    // of 0.1 seconds adds no call.
    finger.Press(*left).Hold(0.1f).MoveTo({5, 1}).Lift();
    EXPECT_THAT(left->Take(), ElementsAre("B1", "began", "M1", "moved", "E1", "ended"));
    EXPECT_TRUE(Motor::Approximately(left->Way, {10, 1}));
    EXPECT_THAT(right->Take(), IsEmpty());

    // Refusing in TouchBegan silences only the singular handlers; the plural ones still hear of
    // the move and the end.
    left->TakesTouches = false;
    finger.Press(*left).MoveTo({0, 0}).Lift();
    EXPECT_THAT(left->Take(), ElementsAre("B1", "began", "M1", "E1"));
}

TEST_F(TouchTest, FingersComeGroupedAndTheLowestIsFollowed) {
    Land(50, OnLeft);
    Land(51, OnLeft);
    finger.Press(*left);
    // Touch 50 and the fixture's finger arrive as one group of two, 51 being turned away, and the
    // singular handler is called once for the group.
    EXPECT_THAT(left->Take(), ElementsAre("B2", "began"));
    EXPECT_TRUE(world.Logged("Way too many touches. Ignoring touch 51"));

    Land(3, OnLeft);
    finger.MoveTo({-4, 0});
    // The later touch 3 shows up in the plural call only, while the singular handler keeps to the
    // finger it follows.
    EXPECT_THAT(left->Take(), ElementsAre("B1", "M1", "moved"));
    Finger(world, 50).Lift();
    EXPECT_THAT(left->Take(), testing::AllOf(testing::Not(IsEmpty()), testing::Not(testing::Contains("ended"))));
}

TEST_F(TouchTest, SwitchingOffCancelsAtOnceAndTheFingerStaysIgnored) {
    finger.Press(*left);
    left->Take();
    TouchDispatcher::SetEnabled(false);
    // Read without a frame in between, so the cancelling must happen inside SetEnabled.
    EXPECT_THAT(left->Take(), ElementsAre("C1", "canceled"));

    TouchDispatcher::SetEnabled(true);
    // Switching on again does not revive a touch that was cancelled; only the next press counts.
    finger.MoveTo({-4, 0}).Lift();
    EXPECT_THAT(left->Take(), IsEmpty());
    finger.Tap(*left);
    EXPECT_THAT(left->Take(), ElementsAre("B1", "began", "E1", "ended"));
}

TEST_F(TouchTest, AControlThatNeverSawItsTouchEndFollowsTheNextOne) {
    finger.Press(*left);
    left->Take();
    TouchDispatcher::TouchOccurred() += [](TouchDispatcher&, TouchDispatcher::TouchOccurredEventArgs& args) {
        args.Handled = args.TouchEvent.Phase == Motor::TouchPhase::Ended;
    };
    finger.Lift();
    EXPECT_THAT(left->Take(), IsEmpty());

    // Has to come before the tap, or the handler would withhold its end as well.
    TouchDispatcher::TouchOccurred().Clear();
    finger.Tap(*left);
    EXPECT_THAT(left->Take(), ElementsAre("B1", "began", "E1", "ended"));
}

TEST_F(TouchTest, HandlersThatCancelEverythingEndTheFrameAndDoNotRecurse) {
    // Reacting to "canceled" too makes the cancelling call itself again from within, which must
    // not add a second round.
    left->Then = [this](const std::string& call) {
        if (call == "began" || call == "canceled")
            Get<TouchDispatcher>("../Camera").CancelAllTouches();
    };
    Land(1, OnRight);
    finger.Tap(*left);
    EXPECT_THAT(left->Take(), ElementsAre("B1", "began", "C1", "canceled"));
    // Right's touch landed in the same frame but was cancelled before its beginning was delivered,
    // so it hears only the plural cancel.
    EXPECT_THAT(right->Take(), ElementsAre("C1"));
}

TEST_F(TouchTest, AControlThatFailsOrIsDestroyedHoldsUpNoOther) {
    left->Then = [](const std::string&) { throw Base::InvalidOperationError("Broken"); };
    Land(1, OnRight);
    finger.Press(*left);
    EXPECT_THAT(right->Take(), ElementsAre("B1", "began"));
    // One error, not two: the throw at "B1" ends the delivery to left, so "began" is not tried
    // there.
    EXPECT_EQ(world.TakeErrors().size(), 1u);

    // The finger is still down on left here, so the hold, move and lift that follow run with the
    // control of that touch gone.
    left->Object().Destroy();
    finger.Hold(0.1f).MoveTo({0, 0}).Lift();
}

TEST_F(TouchTest, AListenerThatTakesBeginningsHidesWholeTouches) {
    auto& shield = world.Add<TouchEventListener>();
    shield.AutomaticallyHandleTouchBegan = true;
    std::vector<Motor::TouchPhase> offered;
    TouchDispatcher::TouchOccurred() += [&](TouchDispatcher&, TouchDispatcher::TouchOccurredEventArgs& args) {
        offered.push_back(args.TouchEvent.Phase);
    };

    Finger second(world, 1);  // The slot that the listener would follow stays empty.
    // Holding for a single frame is what yields the one Stationary expected below.
    second.Press(*left).Hold(Testing::World::FrameSeconds);
    shield.SetEnabled(false);
    second.MoveTo({-4, 0}).Lift();
    using enum Motor::TouchPhase;
    EXPECT_THAT(offered, ElementsAre(Began, Stationary, Moved, Ended));
    // The listener was off before the move and the lift, but having taken the beginning it keeps
    // the rest of the touch from left as well.
    EXPECT_THAT(left->Take(), IsEmpty());

    finger.Press(*left);
    EXPECT_THAT(left->Take(), ElementsAre("B1", "began"));
    // The handler refers to the local vector offered, so it must be gone from the static event
    // before the test returns.
    TouchDispatcher::TouchOccurred().Clear();
}

}  // namespace
