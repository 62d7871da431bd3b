/*
 * Feeds raw events into the input queue and checks what a game sees of them frame by frame. Events
 * are queued without time passing; each step of the world then hands out as much as one frame may
 * show, so several events of one finger can spread over several frames. Frames turns the touches
 * of a run of frames into text, which lets one comparison cover ids, phases and places.
 */
#include "engine/input/InputQueue.h"

#include "engine/core/Engine.h"
#include "support/engine/World.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Motor {
namespace {

using testing::ElementsAre;

class InputTest : public testing::Test {
protected:
    /// The touches of the next frames, each frame as a line such as "0 began 10, 1 moved 30".
    std::vector<std::string> Frames(int count) {
        // Indexed by the value of the phase, so the names must keep the order of the enum.
        constexpr const char* Phases[] = {"began", "moved", "still", "ended", "canceled"};
        std::vector<std::string> lines(static_cast<std::size_t>(count));
        for (std::string& line : lines) {
            world.Step(0.03f);
            for (const Touch& touch : Input::Touches())
                line += fmt::format("{}{} {} {}", line.empty() ? "" : ", ", touch.FingerId,
                                    Phases[static_cast<int>(touch.Phase)], touch.Position.x);
        }
        return lines;
    }

    Testing::World world;
    InputQueue& queue = InputQueue::Instance();
};

TEST_F(InputTest, ClicksShorterThanAFrameLoseNoPhase) {
    for (const float x : {10.0f, 90.0f}) {
        queue.FingerDown(0, {x, 0});
        queue.FingerUp(0, {x, 0});
    }
    EXPECT_THAT(Frames(5), ElementsAre("0 began 10", "0 ended 10", "0 began 90", "0 ended 90", ""));
}

TEST_F(InputTest, AQuickDragMovesBeforeItEnds) {
    queue.FingerDown(0, {10, 0});
    queue.FingerMoved(0, {20, 0});
    queue.FingerUp(0, {30, 0});
    // The release at 30 is already queued when the second frame runs, so the move goes straight
    // there and 20 is not shown.
    EXPECT_THAT(Frames(3), ElementsAre("0 began 10", "0 moved 30", "0 ended 30"));
}

TEST_F(InputTest, FingersAreListedByIdAndCancelledTogether) {
    queue.FingerDown(3, {30, 0});
    queue.FingerDown(1, {10, 0});
    EXPECT_THAT(Frames(2), ElementsAre("1 began 10, 3 began 30", "1 still 10, 3 still 30"));

    Engine::Instance().SetFocused(false);
    // Comes after the cancelling and changes nothing: the touch is canceled at 10 rather than
    // ended at 15.
    queue.FingerUp(1, {15, 0});
    EXPECT_THAT(Frames(2), ElementsAre("1 canceled 10, 3 canceled 30", ""));
}

TEST_F(InputTest, TapsCountUpWhileTheyAreQuickAndClose) {
    const auto tap = [this](float x, float secondsLater) {
        queue.FingerDown(0, {x, 0});
        queue.FingerUp(0, {x, 0});
        // The first step shows the touch begin, the second, of no length, shows it end; the count
        // is read there.
        world.Step(secondsLater);
        world.Step(0);
        return Input::Touches()[0].TapCount;
    };
    // A braced list is evaluated from left to right, which the counts rely on. Three pixels aside
    // still counts up; a second's wait or 200 pixels starts again at 1.
    const std::vector counts = {tap(0, 0), tap(3, 0.1f), tap(0, 0.1f), tap(0, 1), tap(200, 0.1f)};
    EXPECT_THAT(counts, ElementsAre(1, 2, 3, 1, 1));
}

TEST_F(InputTest, AKeyStruckWithinAFrameIsReleasedInTheNext) {
    queue.KeyDown(Key::Escape);
    queue.KeyUp(Key::Escape);

    Frames(1);
    EXPECT_TRUE(Input::KeyHeld(Key::Escape) && !Input::KeyReleased(Key::Escape));
    Frames(1);
    EXPECT_TRUE(!Input::KeyHeld(Key::Escape) && Input::KeyReleased(Key::Escape));
}

TEST_F(InputTest, LosingFocusLetsGoOfKeysWithoutARelease) {
    queue.KeyDown(Key::Escape);
    Frames(1);
    Engine::Instance().SetFocused(false);
    queue.KeyUp(Key::Escape);
    Frames(1);
    EXPECT_FALSE(Input::KeyHeld(Key::Escape) || Input::KeyReleased(Key::Escape));
}

TEST_F(InputTest, ATouchThatBeginsOnTheGuiStaysWithIt) {
    queue.CoverArea({0, 0, 50, 50});
    queue.FingerDown(0, {10, 10});
    queue.FingerDown(1, {70, 10});
    queue.FingerMoved(0, {90, 10});

    // Finger 0 leaves the covered area, yet where it began decides, and finger 1 becomes the
    // primary pointer.
    EXPECT_THAT(Frames(2), ElementsAre("1 began 70", "1 still 70"));
    EXPECT_TRUE(Input::PrimaryPointer().Held);
}

TEST_F(InputTest, CapturingCancelsTheGamesTouchesAndHidesKeys) {
    queue.FingerDown(0, {10, 0});
    Frames(1);
    queue.Capture();
    queue.KeyDown(Key::Escape);

    EXPECT_THAT(Frames(1), ElementsAre("0 canceled 10"));
    EXPECT_FALSE(Input::KeyHeld(Key::Escape));
    EXPECT_THAT(Frames(1), ElementsAre(""));
}

}  // namespace
}  // namespace Motor
