// What the design console costs a frame, each figure next to a floor measured in the same run:
//
//     ClosedConsole   frames with the console armed but closed, against frames with it switched off
//     LogScreen       frames showing the logging screen with its list full, against frames with the console closed;
//                     "changing" has a new message in every frame, so that the list is built again each time
//     AdPointScreen   frames showing an ad point of a dozen networks, which the screen asks the ad manager about in
//                     every frame, against frames with the console closed
//
// Frames are drawn offscreen with the real renderer and GUI, in blocks that take turns so that drift falls on both.

#include "ads/AdManager.h"
#include "backend/Ondrel.h"
#include "backend/OndrelHooks.h"
#include "console/backend/DesignConsoleAdsScreen.h"
#include "console/screens/DesignConsoleLoggingScreen.h"
#include "console/toggler/DesignConsoleToggler.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasText.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/gui/imgui/ImGuiBackend.h"
#include "engine/preferences/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "platform/Settings.h"
#include "saving/RegisterTypes.h"
#include "support/ads/ScriptedAdapter.h"
#include "support/backend/BackendFakes.h"
#include "support/engine/Offscreen.h"
#include "support/engine/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

namespace Zarel::Util::DesignConsole {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int FramesPerBlock = 30;
constexpr double FrameBudgetMilliseconds = 1000.0 / 60;

/// A world drawn offscreen with the real GUI and a test device. Its scene has a few hundred objects, and forty lines of
/// text of which one changes in every frame, so that each frame is drawn.
struct Stage {
    explicit Stage(std::function<void()> setUp = {}) : world(std::move(setUp)) {
        Base::Services::Emplace<Motor::Gui, Motor::Im::ImGuiBackend>(Base::Services::Get<Window>().Offscreen.Display());
        for (int i = 0; i < 300; ++i)
            Motor::SceneObject::Create("Object " + std::to_string(i));
        Motor::SceneObject& canvas = Motor::SceneObject::Create("Canvas");
        canvas.AddComponent<Motor::Canvas>();
        for (int i = 0; i < 40; ++i) {
            Motor::SceneObject& line = Motor::SceneObject::Create("Line", canvas);
            auto& area = line.AddComponent<Motor::RectTransform>();
            area.AnchoredPosition = {0, 200.0f - 12.0f * static_cast<float>(i)};
            area.SizeDelta = {400, 12};
            auto& text = line.AddComponent<Motor::CanvasText>();
            text.Text = "Line " + std::to_string(i) + " of the table's text";
            text.FontSize = 10;
            lines.push_back(&text);
        }
        Motor::Preferences::SetInt("isATestDevice", 1);
        world.StepFrames(3);
    }

    void Frame() {
        lines[static_cast<std::size_t>(frames % 40)]->Text = "Frame " + std::to_string(frames);
        ++frames;
        world.Step();
    }

    /// The mean length of a frame in a block, in milliseconds, after two frames that settle what changed before it.
    double Block(const std::function<void()>& beforeEachFrame = {}) {
        Frame();
        Frame();
        const auto start = Clock::now();
        for (int frame = 0; frame < FramesPerBlock; ++frame) {
            if (beforeEachFrame)
                beforeEachFrame();
            Frame();
        }
        return Milliseconds(Clock::now() - start).count() / FramesPerBlock;
    }

    /// Among the world's services, so that the GUI, made after it, goes first.
    struct Window {
        Testing::Offscreen Offscreen;
    };

    Testing::World world;
    std::vector<Motor::CanvasText*> lines;
    int frames = 0;
};

void Report(benchmark::State& state, double floor, double measured, int blocks) {
    state.counters["floor_ms"] = floor / blocks;
    state.counters["console_ms"] = measured / blocks;
    state.counters["ratio"] = measured / floor;
    state.counters["of_frame_budget"] = measured / blocks / FrameBudgetMilliseconds;
}

void ClosedConsole(benchmark::State& state) {
    Stage stage;
    double floor = 0;
    double closed = 0;
    int blocks = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        DesignConsoleToggler::SetDesignConsoleEnabled(false);
        floor += stage.Block();
        DesignConsoleToggler::SetDesignConsoleEnabled(true);
        closed += stage.Block();
        ++blocks;
    }
    Report(state, floor, closed, blocks);
}
BENCHMARK(ClosedConsole)->Iterations(30)->Unit(benchmark::kMillisecond);

/// Frames with the screen open beside frames with the console closed, in turns, each screen on a window of its own.
void MeasureScreen(benchmark::State& state, Stage& stage,
                   const std::function<std::shared_ptr<DesignConsoleScreen>()>& screen,
                   const std::function<void()>& beforeEachFrame = {}) {
    Motor::SceneObject& holder = Motor::SceneObject::Create("Design Console");
    double floor = 0;
    double shown = 0;
    int blocks = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        floor += stage.Block();
        auto& window = DesignConsoleDisplayer::ShowDesignConsole(holder, std::make_shared<DesignConsoleScreen>());
        window.PushScreen(screen());
        shown += stage.Block(beforeEachFrame);
        window.CloseConsole();
        ++blocks;
    }
    Report(state, floor, shown, blocks);
}

void LogScreen(benchmark::State& state) {
    Stage stage;
    DesignConsoleLoggingScreen::SetReadingLogs(true);
    for (std::size_t i = 0; i < DesignConsoleLoggingScreen::MaxLogs; ++i)
        Motor::Log::Info("Collected line " + std::to_string(i) +
                         (i % 7 == 0 ? " (a longer line that wraps, maybe)" : ""));
    const bool changing = state.range(0) != 0;
    MeasureScreen(
        state, stage, [] { return std::make_shared<DesignConsoleLoggingScreen>(); },
        [changing] {
            if (changing)
                Motor::Log::Info("A new line");
        });
    state.counters["lines"] = static_cast<double>(DesignConsoleLoggingScreen::CollectedLogs().size());
}
BENCHMARK(LogScreen)->ArgName("changing")->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);

Base::Variant Dictionary(Base::Dictionary entries) {
    return std::make_shared<Base::Dictionary>(std::move(entries));
}

constexpr char Passphrase[] = "p";

void AdPointScreen(benchmark::State& state) {
    Stage stage([] {
        Saving::RegisterTypes();
        Platform::Settings::Instance().Set("backendPassphrase", Passphrase);
        Ondrel::OndrelHooks::Instance().InitializeAdManager = &Ondrel::AdManager::Initialize;
    });
    Base::Dictionary networks;
    for (int i = 0; i < 12; ++i)
        networks.Set("network " + std::to_string(i), Dictionary({{"type", "A"}, {"frequency", 100 - i}}));
    const Base::Dictionary config{
        {"adPoints", Dictionary({{"level", Dictionary({{"configs", Dictionary(networks)}})}})}};
    Ondrel::Ondrel::Initialize(Passphrase,
                               Testing::DefaultAppConfigAsset(Testing::EncipheredAppConfig(config, Passphrase)), "", "",
                               "hearts", "release", Ondrel::AppStore::Google, 1);
    // A network that never answers, so that the point stays loading.
    Ondrel::AdManager::Instance()->RegisterAdapterType("A", [](const Base::DictionaryPtr& adapterConfig, auto*) {
        return std::make_unique<Testing::ScriptedAdapter>("A", adapterConfig);
    });
    Ondrel::AdManager::Instance()->EnsureInterstitialLoading("level");
    MeasureScreen(state, stage, [] { return std::make_shared<DesignConsoleAdPointScreen>("level"); });
}
BENCHMARK(AdPointScreen)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Zarel::Util::DesignConsole
