#pragma once

#include "base/Ref.h"

namespace Motor {

/// A part of the engine that has work to do in every frame: input, sound, drawing. It joins with `Engine::Add`, and
/// leaves by being destroyed. An error in one of these calls is logged and the frame goes on.
class FrameSystem : public Base::Trackable {
public:
    virtual ~FrameSystem() = default;

    /// Before any component runs: gather input, collect finished work.
    virtual void BeginFrame() {}

    /// After updates and tasks, before late updates.
    virtual void Animate() {}

    // These four are left out while the app is paused. The components' `OnGui` comes between the middle two.
    virtual void Draw() {}
    virtual void BeginGui() {}
    virtual void EndGui() {}
    virtual void Present() {}

    /// After the destructions.
    virtual void EndFrame() {}

    /// After the components have heard of it, so that what they wrote can be flushed.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}
};

}  // namespace Motor
