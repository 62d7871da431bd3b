#include "app/Wiring.h"
#include "base/Services.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/desktop/DesktopHost.h"
#include "platform/Directories.h"
#include "platform/LaunchOptions.h"
#include "platform/Settings.h"

#include <fmt/format.h>
#include <malloc.h>
#include <stdlib.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr std::string_view ProgramName = "quib-hearts";

void Play(const Platform::LaunchOptions& options) {
    const Base::Services services;
    if (options.Verbose)
        Motor::Log::SetEcho(Motor::Log::Echo::Everything);

    Motor::Application& application = Motor::Application::Instance();
    application.Device = Motor::DeviceFacts::OfThisMachine();
    application.Launch = options.Intent;
    application.SetDirectories(Platform::DesktopDirectories(ProgramName));

    Platform::Settings& settings = Platform::Settings::Instance();
    if (options.SettingsFile)
        settings.Overlay(*options.SettingsFile);

    Motor::DesktopHost& host = Motor::DesktopHost::Open({.Title = std::string(App::Wiring::ProductName),
                                                         .Icon = "art/window-icon",
                                                         .Size = options.Size,
                                                         .Fullscreen = options.Fullscreen});
    App::Wiring::Install();
    App::Wiring::Start();
    host.Run();
    // The session's last exchange, sent as the app pauses to quit, is given its time; the frames draw nothing.
    App::Wiring::AwaitLastExchange([](float seconds) {
        std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
        Motor::Engine::Instance().Step(seconds);
    });
}

}  // namespace

int main(int argc, char** argv) try {
    // Each worker thread would otherwise get a heap of its own, which keeps what a raster briefly needed long after.
    // Two heaps are enough for a few pictures made side by side.
    mallopt(M_ARENA_MAX, 2);
    // Pixels go back to the system once they are in a texture, or once the texture is let go; a fixed threshold stops
    // the allocator from raising it after the first large raster is freed and then keeping every later one. It lies
    // below a card's raster and above the 64 KiB blocks that Mesa's software driver takes for each frame's drawing.
    mallopt(M_MMAP_THRESHOLD, 96 << 10);
    // A frame has a few thousand vertices, which Mesa's software driver runs through its interpreter in well under a
    // millisecond, while compiling its vertex shaders instead holds up the first picture by a sixth of the start-up.
    // Drivers of real graphics cards never read this, and a value the user set is kept.
    setenv("DRAW_USE_LLVM", "0", /*overwrite=*/0);
    const auto options = Platform::LaunchOptions::Parse(std::vector<std::string_view>(argv + 1, argv + argc));
    if (options.ShowHelp)
        fmt::print("{}", Platform::LaunchOptions::Usage());
    else if (options.ShowVersion)
        fmt::print("{} {}\n", App::Wiring::ProductName, App::Wiring::Version());
    else
        Play(options);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", ProgramName, error.what());
    return EXIT_FAILURE;
}
