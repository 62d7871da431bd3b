#pragma once

#include <chrono>

namespace Motor {

class Display;
class Window;

/// Passes on all that has happened to the window: input to the queue; pause, focus and quitting to the engine.
/// Returns whether there was anything.
bool DeliverEvents(const Window& window, Display& display);

/// Sleeps until there is something to deliver, or for that long.
void AwaitEvents(std::chrono::milliseconds limit);

}  // namespace Motor
