#pragma once

#include <chrono>

namespace Motor {

/// Decides when frames run and how long each counts for. When nothing has happened for a while it dozes: frames come
/// seldom, which keeps timers going at almost no cost, and input starts one at once.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::seconds DozeAfter{2};
    static constexpr std::chrono::milliseconds DozingInterval{66};
    /// After a stall the game goes on from where it was, rather than leaping ahead.
    static constexpr std::chrono::milliseconds LongestFrame{250};

    explicit FramePacer(Clock::time_point now) : lastFrame(now), lastActivity(now), due(now) {}

    /// Returns the frame's length in seconds.
    float BeginFrame(Clock::time_point now, int framesPerSecond, bool hasInput);
    void EndFrame(bool drewSomething);

    bool Dozing() const { return lastFrame - lastActivity >= DozeAfter; }
    Clock::time_point NextFrame() const { return Dozing() ? lastFrame + DozingInterval : due; }

private:
    Clock::time_point lastFrame;
    Clock::time_point lastActivity;
    Clock::time_point due;
};

}  // namespace Motor
