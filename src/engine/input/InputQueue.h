#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/core/Rect.h"
#include "engine/input/Input.h"

#include <bitset>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Motor {

/// All that happened between two frames.
struct InputFrame {
    using Keys = std::bitset<static_cast<std::size_t>(Key::Z) + 1>;

    std::vector<Touch> Touches;  ///< Without those that belong to the GUI.
    Pointer Primary;
    Keys Pressed;
    Keys Held;
    Keys Released;
    std::string Text;
    float Scroll = 0;       ///< Notches of the wheel, positive away from the player.
    bool Captured = false;  ///< A dialog is open: the keys are its alone.
};

/// Takes events from the window, or from a test, and deals them out to frames. A finger shows one phase in a frame and
/// none is lost: a click shorter than a frame begins in one frame and ends in the next. The same holds for keys.
class InputQueue final : public FrameSystem {
public:
    static InputQueue& Instance();

    InputQueue();

    /// Positions are in screen pixels from the bottom left.
    void FingerDown(int finger, Vector2 position);
    /// Finger 0 may also move while it is up, as a mouse does.
    void FingerMoved(int finger, Vector2 position);
    void FingerUp(int finger, Vector2 position);
    void KeyDown(Key key);
    void KeyUp(Key key);
    void Type(std::string_view text);
    void Scroll(float notches);

    /// Cancels every touch, and lets go of every key without reporting its release.
    void CancelAll();

    /// In the next frame, touches that begin in this area (pixels from the bottom left) belong to the GUI.
    void CoverArea(const Rect& area);
    /// In the next frame all input belongs to the GUI, and the game's touches are cancelled.
    void Capture();

    const InputFrame& Frame() const { return frame; }

private:
    struct Step {
        TouchPhase Phase;
        Vector2 Position;
    };

    struct Finger {
        std::deque<Step> Waiting;
        Vector2 LastQueued{};
        bool QueuedDown = false;  ///< Its state once `Waiting` has been dealt out.
        Touch Current;
        bool Down = false;
        bool BelongsToGui = false;
    };

    /// A key that goes down or up, or text. They share a queue so that typing and editing keep their order.
    struct Stroke {
        Key Code = Key::Escape;
        bool Down = false;
        std::string Text;
    };

    struct Tap {
        Vector2 Position;
        double Time;
        int Count;
    };

    void BeginFrame() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;

    void AdvanceFinger(int id, Finger& finger);
    void AdvanceKeys();
    int CountTap(int id, Vector2 position);
    bool IsCovered(Vector2 position) const;

    InputFrame frame;
    std::map<int, Finger> fingers;
    std::map<int, Tap> lastTaps;
    std::deque<Stroke> strokes;
    std::vector<Rect> covered;
    Vector2 hover{};
    float scroll = 0;
    bool captureNext = false;
};

}  // namespace Motor
