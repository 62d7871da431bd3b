/*
 * Answers the game from the InputQueue's current frame. What Touches and PrimaryPointer return
 * refers into that frame, so it changes when the next one begins.
 */
#include "engine/input/Input.h"

#include "engine/input/InputQueue.h"

namespace Motor::Input {

namespace {

// The member pointer picks the set of keys to test.
bool IsIn(InputFrame::Keys InputFrame::*keys, Key key) {
    const InputFrame& frame = InputQueue::Instance().Frame();
    return !frame.Captured && (frame.*keys).test(static_cast<std::size_t>(key));
}

}  // namespace

std::span<const Touch> Touches() {
    return InputQueue::Instance().Frame().Touches;
}

const Pointer& PrimaryPointer() {
    return InputQueue::Instance().Frame().Primary;
}

bool KeyHeld(Key key) {
    return IsIn(&InputFrame::Held, key);
}

bool KeyReleased(Key key) {
    return IsIn(&InputFrame::Released, key);
}

}  // namespace Motor::Input
