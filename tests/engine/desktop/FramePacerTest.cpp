/*
 * Drives the frame pacer with a made-up clock, so that hours or stalls cost no real time.
 */
#include "engine/desktop/FramePacer.h"

#include <gtest/gtest.h>

namespace Motor {
namespace {

using namespace std::chrono_literals;

class FramePacerTest : public testing::Test {
protected:
    /// Runs frames at 50 a second, waking a millisecond late for each, and counts them.
    int FramesIn(std::chrono::seconds span, bool drawing) {
        int frames = 0;
        for (const auto end = now + span; pacer.NextFrame() < end; ++frames) {
            now = std::max(now, pacer.NextFrame()) + 1ms;
            pacer.BeginFrame(now, 50, /*hasInput=*/false);
            pacer.EndFrame(drawing);
        }
        return frames;
    }

    FramePacer::Clock::time_point now;
    FramePacer pacer{now};
};

TEST_F(FramePacerTest, KeepsTheRateAndDoesNotRaceAfterAStall) {
    // At 20 ms a frame, 10 seconds hold 500 only if the millisecond of lateness does not add up.
    EXPECT_EQ(FramesIn(10s, true), 500);

    now += 5s;
    // The 5-second stall is reported as 0.25, and the missed frames are not made up.
    EXPECT_FLOAT_EQ(pacer.BeginFrame(now, 50, false), 0.25f);
    pacer.EndFrame(true);
    EXPECT_EQ(pacer.NextFrame(), now + 20ms);
}

TEST_F(FramePacerTest, DozesWhileNothingIsDrawnAndWakesWithAnOrdinaryFrame) {
    // Three idle seconds let it doze, after which it runs about 15 frames a second.
    FramesIn(3s, false);
    EXPECT_NEAR(FramesIn(10s, false), 150, 2);

    now += 60ms;
    EXPECT_FLOAT_EQ(pacer.BeginFrame(now, 50, /*hasInput=*/true), 0.02f);
    EXPECT_FALSE(pacer.Dozing());
}

}  // namespace
}  // namespace Motor
