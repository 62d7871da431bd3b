/*
 * Keeps the frame's clocks in one service and moves them on once a frame. BeginFrame alone changes
 * the times and the count, so what the getters return holds still within a frame, except for the
 * real time, which is read from the system's clock.
 */
#include "engine/core/Time.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/time/Clock.h"

#include <cmath>

namespace Motor::Time {
namespace {

struct FrameClocks {
    const Base::TimeSpan Startup = Base::Clock::Instance().Uptime();
    float Delta = 0;
    float UnscaledDelta = 0;
    // Doubles, since a float near 36000 seconds, ten hours, moves in steps of about 0.004, too
    // coarse to add up frames of 0.016.
    double Now = 0;
    double UnscaledNow = 0;
    std::int64_t FrameCount = 0;
    float Scale = 1;
    int TargetFrameRate = 0;
};

FrameClocks& Clocks() {
    return Base::Services::Get<FrameClocks>();
}

void RequireNotNegative(float value, const char* what) {
    if (!std::isfinite(value) || value < 0)
        throw Base::RangeError(std::string(what) + " must be finite and not negative");
}

}  // namespace

float Delta() {
    return Clocks().Delta;
}

float UnscaledDelta() {
    return Clocks().UnscaledDelta;
}

double Now() {
    return Clocks().Now;
}

double UnscaledNow() {
    return Clocks().UnscaledNow;
}

double RealTimeSinceStartup() {
    // Fetched before the clock is read: if this call is what creates the record, its start-up is
    // then the earlier of the two readings.
    const Base::TimeSpan startup = Clocks().Startup;
    return (Base::Clock::Instance().Uptime() - startup).TotalSeconds();
}

std::int64_t FrameCount() {
    return Clocks().FrameCount;
}

float Scale() {
    return Clocks().Scale;
}

void SetScale(float scale) {
    RequireNotNegative(scale, "The time scale");
    Clocks().Scale = scale;
}

int TargetFrameRate() {
    return Clocks().TargetFrameRate;
}

void SetTargetFrameRate(int framesPerSecond) {
    Clocks().TargetFrameRate = framesPerSecond;
}

void Begin() {
    // Creating the record is the whole effect, as that is when Startup takes its reading.
    Clocks();
}

void BeginFrame(float unscaledDelta) {
    // Checked before anything changes, so a refused length leaves the clocks as they were.
    RequireNotNegative(unscaledDelta, "A frame's time");
    FrameClocks& clocks = Clocks();
    ++clocks.FrameCount;
    clocks.UnscaledDelta = unscaledDelta;
    // Uses the scale as it is now, so one set during a frame counts from the next: 0.02 s at a
    // scale of 0.5 adds 0.01 to Now and 0.02 to UnscaledNow.
    clocks.Delta = unscaledDelta * clocks.Scale;
    clocks.UnscaledNow += clocks.UnscaledDelta;
    clocks.Now += clocks.Delta;
}

}  // namespace Motor::Time
