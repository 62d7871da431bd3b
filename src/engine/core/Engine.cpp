/*
 * Runs the program one frame at a time: Step leads the scene, the component lifecycle, the
 * scheduler and the added systems through a fixed order, and Show draws unless the app is paused.
 * Systems are reached through Tell, which guards each call so that an error in one does not keep
 * the others from their turn. Changes of pause, focus and quit swap the flag first and return if
 * nothing changed.
 */
#include "engine/core/Engine.h"

#include "base/Errors.h"
#include "base/ScopeExit.h"
#include "base/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Template.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <utility>

namespace Motor {

Engine& Engine::Instance() {
    return Base::Services::Get<Engine>();
}

void Engine::Add(FrameSystem& system) {
    systems.emplace_back(system);
}

template <class... Args>
void Engine::Tell(void (FrameSystem::*call)(Args...), Args... args) {
    // By index, because one system's work may be the first use of another.
    for (std::size_t i = 0; i < systems.size(); ++i)
        if (FrameSystem* system = systems[i].Get())
            Log::Guard([&] { (system->*call)(args...); });
}

void Engine::Step(float seconds) {
    // A nested call throws before its own ScopeExit exists, so the outer frame's flag stays set.
    if (std::exchange(stepping, true))
        throw Base::InvalidOperationError("A frame cannot be run from inside a frame");
    const Base::ScopeExit done([this] { stepping = false; });

    Lifecycle& lifecycle = Lifecycle::Instance();
    Scheduler& scheduler = Scheduler::Instance();

    // Drops the systems that have been destroyed. Erasing inside Tell would shift the later ones
    // under its index.
    std::erase(systems, nullptr);
    Time::BeginFrame(seconds);
    Scene::Instance().LoadIfAsked();
    Tell(&FrameSystem::BeginFrame);
    lifecycle.RunStarts();
    lifecycle.RunUpdates();
    scheduler.RunDue();
    // Updates and due tasks may have brought new components, which get their start before
    // animation and late updates.
    lifecycle.RunStarts();
    Tell(&FrameSystem::Animate);
    lifecycle.RunLateUpdates();
    if (!paused)
        Show();
    scheduler.RunEndOfFrame();
    lifecycle.DestroyDoomed();
    Tell(&FrameSystem::EndFrame);
    // One a frame, so that no frame takes much longer for it.
    Template::ReadPutOff();
}

void Engine::Show() {
    Tell(&FrameSystem::Draw);
    Tell(&FrameSystem::BeginGui);
    Lifecycle::Instance().RunGui();
    Tell(&FrameSystem::EndGui);
    Tell(&FrameSystem::Present);
    // Being part of Show, this waits while the app is paused.
    Scene::Instance().AnnounceIfNew();
}

void Engine::SetPaused(bool value) {
    if (std::exchange(paused, value) == value)
        return;
    Lifecycle::Instance().TellPause(value);
    Tell(&FrameSystem::OnPause, value);
}

void Engine::SetFocused(bool value) {
    if (std::exchange(focused, value) == value)
        return;
    Lifecycle::Instance().TellFocus(value);
    Tell(&FrameSystem::OnFocus, value);
}

void Engine::Quit() {
    if (std::exchange(hasQuit, true))
        return;
    RequestQuit();
    SetPaused(true);
    Lifecycle::Instance().TellQuit();
    Tell(&FrameSystem::OnQuit);
}

}  // namespace Motor
