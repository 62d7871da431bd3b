#pragma once

#include <cstdint>

/// The frame's clocks, in seconds. Main thread only, but for `RealTimeSinceStartup`.
namespace Motor::Time {

/// How long the last frame took, scaled and unscaled. Either can be 0.
float Delta();
float UnscaledDelta();

/// The sums of those up to this frame.
double Now();
double UnscaledNow();

/// Read from the clock: it moves within a frame and while the app is paused.
double RealTimeSinceStartup();

/// The number of frames begun.
std::int64_t FrameCount();

/// How fast scaled time runs. A scale that is negative or not finite raises `RangeError`.
float Scale();
void SetScale(float scale);

/// The frames a second that the program asks for; 0 or less leaves it to the display.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// For the host: marks the start-up. Without it, the first use of any of these does.
void Begin();

/// For the engine: moves the clocks on to a new frame.
void BeginFrame(float unscaledDelta);

}  // namespace Motor::Time
