#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Motor {

/// The frame, and the life of the app. A host calls `Step` for as long as it likes; no window is needed.
class Engine {
public:
    static Engine& Instance();

    /// Systems are called in the order they were added.
    void Add(FrameSystem& system);

    /// Runs one frame that took `seconds`: a scene load that was asked for; input; starts; updates; due delayed calls
    /// and tasks; starts again; animation; late updates; drawing; GUI; end-of-frame tasks; destructions.
    void Step(float seconds);

    /// A change is told to the components of active objects, then to the systems.
    bool Paused() const { return paused; }
    void SetPaused(bool value);
    bool Focused() const { return focused; }
    void SetFocused(bool value);

    /// Asks the host to end the program after this frame.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    /// For the host: pauses, then tells everybody that the program ends. Only the first call counts.
    void Quit();

private:
    template <class... Args>
    void Tell(void (FrameSystem::*call)(Args...), Args... args);
    void Show();

    std::vector<Ref<FrameSystem>> systems;
    bool stepping = false;
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    bool hasQuit = false;
};

}  // namespace Motor
