/*
 * Collects input events as they come and deals them out frame by frame. Events only join a queue,
 * one for each finger and one shared by keys and text; BeginFrame then moves each finger on by one
 * step and takes as many strokes as one frame can show. CoverArea and Capture hold for the next
 * BeginFrame alone, so they must be called again for each frame.
 */
#include "engine/input/InputQueue.h"

#include "base/Services.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Motor {

namespace {

// Measured between the starts of two taps.
constexpr double MultiTapSeconds = 0.4;
constexpr float MultiTapPixels = 24;

}  // namespace

InputQueue& InputQueue::Instance() {
    return Base::Services::Get<InputQueue>();
}

InputQueue::InputQueue() {
    Engine::Instance().Add(*this);
}

void InputQueue::FingerDown(int id, Vector2 position) {
    // Updates the hover position, and queues a move if the finger is already down; a second press
    // is otherwise ignored.
    FingerMoved(id, position);
    Finger& finger = fingers[id];
    if (std::exchange(finger.QueuedDown, true))
        return;
    finger.LastQueued = position;
    finger.Waiting.push_back({TouchPhase::Began, position});
}

void InputQueue::FingerMoved(int id, Vector2 position) {
    if (id == 0)
        hover = position;
    Finger& finger = fingers[id];
    if (!finger.QueuedDown || std::exchange(finger.LastQueued, position) == position)
        return;
    // Moves that wait in a row become one with the latest position, so a slow frame does not leave
    // the finger trailing behind.
    if (!finger.Waiting.empty() && finger.Waiting.back().Phase == TouchPhase::Moved)
        finger.Waiting.back().Position = position;
    else
        finger.Waiting.push_back({TouchPhase::Moved, position});
}

void InputQueue::FingerUp(int id, Vector2 position) {
    // A last change of position is queued as a move ahead of the end.
    FingerMoved(id, position);
    Finger& finger = fingers[id];
    if (std::exchange(finger.QueuedDown, false))
        finger.Waiting.push_back({TouchPhase::Ended, position});
}

void InputQueue::KeyDown(Key key) {
    strokes.push_back({.Code = key, .Down = true});
}

void InputQueue::KeyUp(Key key) {
    strokes.push_back({.Code = key, .Down = false});
}

void InputQueue::Type(std::string_view text) {
    // AdvanceKeys knows text by its not being empty; an empty stroke would pass for Escape going
    // up.
    if (!text.empty())
        strokes.push_back({.Text = std::string(text)});
}

void InputQueue::Scroll(float notches) {
    scroll += notches;
}

void InputQueue::CancelAll() {
    // The cancellation joins the queue behind earlier steps, so a touch still waiting to begin
    // does begin first.
    for (auto& [id, finger] : fingers)
        if (std::exchange(finger.QueuedDown, false))
            finger.Waiting.push_back({TouchPhase::Canceled, finger.LastQueued});
    strokes.clear();
    frame.Held.reset();
}

void InputQueue::CoverArea(const Rect& area) {
    covered.push_back(area);
}

void InputQueue::Capture() {
    captureNext = true;
}

void InputQueue::OnFocus(bool focused) {
    if (!focused)
        CancelAll();
}

void InputQueue::OnPause(bool paused) {
    if (paused)
        CancelAll();
}

void InputQueue::BeginFrame() {
    frame.Captured = std::exchange(captureNext, false);
    frame.Scroll = std::exchange(scroll, 0.0f);
    // Stands if finger 0 has nothing to show; otherwise AdvanceFinger replaces it.
    frame.Primary = {.Position = hover};
    frame.Touches.clear();
    for (auto& [id, finger] : fingers)
        AdvanceFinger(id, finger);
    // A finger queued as down is never erased: its start is either still waiting or has already
    // set Down.
    std::erase_if(fingers, [](const auto& entry) { return !entry.second.Down && entry.second.Waiting.empty(); });
    covered.clear();
    AdvanceKeys();
}

// Takes one step at most: a press and release between two frames show as Began in the first and
// Ended in the second.
void InputQueue::AdvanceFinger(int id, Finger& finger) {
    Touch& touch = finger.Current;
    if (!finger.Waiting.empty()) {
        touch.Phase = finger.Waiting.front().Phase;
        touch.Position = finger.Waiting.front().Position;
        finger.Waiting.pop_front();
    } else if (finger.Down) {
        touch.Phase = TouchPhase::Stationary;
    } else {
        return;
    }

    const bool began = touch.Phase == TouchPhase::Began;
    if (began) {
        touch.FingerId = id;
        touch.TapCount = CountTap(id, touch.Position);
        // Decided once, at the start, so a touch keeps its owner even when it slides on or off a
        // window.
        finger.BelongsToGui = frame.Captured || IsCovered(touch.Position);
    }
    finger.Down = touch.Phase != TouchPhase::Ended && touch.Phase != TouchPhase::Canceled;
    // Filled in before the GUI's touches are left out, so the pointer reports those too.
    if (id == 0)
        frame.Primary = {touch.Position, began, finger.Down, touch.Phase == TouchPhase::Ended};

    if (finger.BelongsToGui)
        return;
    frame.Touches.push_back(touch);
    if (frame.Captured) {
        // A touch the game already knew of is shown as cancelled once, and from then on it is the
        // GUI's.
        frame.Touches.back().Phase = TouchPhase::Canceled;
        finger.BelongsToGui = true;
    }
}

void InputQueue::AdvanceKeys() {
    frame.Pressed.reset();
    frame.Released.reset();
    frame.Text.clear();
    // A return leaves the current stroke at the front for the next frame, while continue drops it
    // as dealt with.
    for (; !strokes.empty(); strokes.pop_front()) {
        const Stroke& stroke = strokes.front();
        if (!stroke.Text.empty()) {
            // A text field applies a frame's text before its keys.
            if (frame.Pressed.any())
                return;
            frame.Text += stroke.Text;
            continue;
        }
        const auto key = static_cast<std::size_t>(stroke.Code);
        // Skips repeats of a held key, and the late release of a key that CancelAll let go.
        if (frame.Held[key] == stroke.Down)
            continue;
        // A key changes once in a frame: A going down and up shows as pressed now and released in
        // the next. Later strokes wait behind it, which keeps their order.
        if (frame.Pressed[key] || frame.Released[key])
            return;
        frame.Held[key] = stroke.Down;
        (stroke.Down ? frame.Pressed : frame.Released).set(key);
    }
}

int InputQueue::CountTap(int id, Vector2 position) {
    const double now = Time::UnscaledNow();
    // Kept apart from fingers, whose entries vanish between taps. A new entry has a count of 0, so
    // the first tap counts 1 either way.
    Tap& last = lastTaps[id];
    const Vector2 moved = position - last.Position;
    // Compared with the previous tap, not the first: taps at 10.0, 10.3 and 10.6 seconds on one
    // spot count 1, 2, 3, and one at 11.2 starts again at 1.
    const bool repeats = now - last.Time <= MultiTapSeconds && std::hypot(moved.x, moved.y) <= MultiTapPixels;
    last = {position, now, repeats ? last.Count + 1 : 1};
    return last.Count;
}

bool InputQueue::IsCovered(Vector2 position) const {
    return std::ranges::any_of(covered, [position](const Rect& area) { return area.Contains(position); });
}

}  // namespace Motor
