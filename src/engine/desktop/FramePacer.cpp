#include "engine/desktop/FramePacer.h"

#include <algorithm>

namespace Motor {

float FramePacer::BeginFrame(Clock::time_point now, int framesPerSecond, bool hasInput) {
    const Clock::duration interval = Clock::duration(std::chrono::seconds(1)) / framesPerSecond;
    // An animation that the input starts must not be charged with the doze before it.
    const Clock::duration longest = hasInput && Dozing() ? interval : LongestFrame;
    const Clock::duration length = std::min(now - lastFrame, longest);

    // Counted from when this frame was due, so that waking a little late does not lower the rate.
    due = (now - due < interval ? std::min(due, now) : now) + interval;
    lastFrame = now;
    if (hasInput)
        lastActivity = now;
    return std::chrono::duration<float>(length).count();
}

void FramePacer::EndFrame(bool drewSomething) {
    if (drewSomething)
        lastActivity = lastFrame;
}

}  // namespace Motor
