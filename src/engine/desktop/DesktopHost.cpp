#include "engine/desktop/DesktopHost.h"

#include "base/Services.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/desktop/Events.h"
#include "engine/desktop/FramePacer.h"
#include "engine/desktop/MixerDevice.h"
#include "engine/gui/imgui/ImGuiBackend.h"
#include "engine/input/InputQueue.h"
#include "engine/preferences/PreferenceStore.h"

#include <csignal>
#include <thread>

namespace Motor {
namespace {

using Clock = FramePacer::Clock;

/// A signal that reaches another thread does not end the wait for events.
constexpr std::chrono::milliseconds PausedWait{500};

void AwaitFrame(const FramePacer& pacer) {
    if (pacer.Dozing())
        AwaitEvents(std::chrono::ceil<std::chrono::milliseconds>(pacer.NextFrame() - Clock::now()));
    else
        std::this_thread::sleep_until(pacer.NextFrame());
}

}  // namespace

DesktopHost& DesktopHost::Open(const WindowOptions& options) {
    return Base::Services::Emplace<DesktopHost>(options);
}

DesktopHost::DesktopHost(const WindowOptions& options)
    : window(options), backend(window.Handle(), /*waitForVerticalSync=*/true), display(backend) {
    window.PutUpIcon();
}

void DesktopHost::OnPublished() {
    // A peer that hangs up is an error for whoever writes to it, not the end of the program.
    std::signal(SIGPIPE, SIG_IGN);
    Time::Begin();

    // These join the frame when first used, which has to be on this thread.
    InputQueue::Instance();
    PreferenceStore::Instance();

    Base::Services::Emplace<Gui, Im::ImGuiBackend>(display);
    if (auto mixer = MixerDevice::Open())
        Base::Services::Provide<AudioDevice>(std::move(mixer));
}

void DesktopHost::Run() {
    Engine& engine = Engine::Instance();
    while (!engine.QuitRequested()) {
        if (engine.Paused()) {
            AwaitEvents(PausedWait);
            DeliverEvents(window, display);
        } else {
            RunUntilPaused();
        }
    }
    engine.Quit();
}

void DesktopHost::RunUntilPaused() {
    Engine& engine = Engine::Instance();
    for (FramePacer pacer(Clock::now());; AwaitFrame(pacer)) {
        const bool hasInput = DeliverEvents(window, display);
        if (engine.Paused() || engine.QuitRequested())
            return;

        const int rate = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : window.RefreshRate();
        const std::size_t drawnBefore = display.FramesDrawn();
        engine.Step(pacer.BeginFrame(Clock::now(), rate, hasInput));
        pacer.EndFrame(display.FramesDrawn() != drawnBefore);
    }
}

}  // namespace Motor
