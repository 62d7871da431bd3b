#pragma once

#include "engine/core/Math.h"

#include <span>

namespace Motor {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;  ///< The mouse is finger 0.
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Position{};  ///< In screen pixels from the bottom left.
    int TapCount = 1;    ///< 2 for the second of two quick taps on one spot, and so on.
};

/// Escape is the back key. `Shift` and `Control` stand for the left and the right one alike.
enum class Key { Escape, Shift, Control, Enter, Tab, Backspace, Delete, Left, Right, Home, End, A, C, V, X, Z };

/// The mouse, or finger 0, whatever lies under it.
struct Pointer {
    Vector2 Position{};    ///< In screen pixels from the bottom left.
    bool Pressed = false;  ///< It went down in this frame.
    bool Held = false;
    bool Released = false;  ///< It went up in this frame.
};

/// What the player does in this frame. Input enters through `InputQueue`.
namespace Input {

/// One entry for each finger, by rising id. A touch that begins on a GUI window belongs to the GUI and is not listed.
std::span<const Touch> Touches();

const Pointer& PrimaryPointer();

/// Both are false while a GUI dialog is open.
bool KeyHeld(Key key);
bool KeyReleased(Key key);

}  // namespace Input

}  // namespace Motor
