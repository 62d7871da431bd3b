#include "Allocations.h"
#include "base/Services.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLayout.h"
#include "ui/sprites/NinePoint.h"
#include "ui/text/TextBox.h"

#include <benchmark/benchmark.h>

namespace Zarel::Ui {
namespace {

constexpr float FrameSeconds = 1.0f / 60;

/// The fonts come from the assets beside the benchmarks' folder. Nothing is written.
struct ServicesWithFonts : Base::Services {
    ServicesWithFonts() {
        const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
        Motor::Application::Instance().SetDirectories({build / "assets", build, build, build});
    }
};

/// 2,500 characters, which come to some forty lines. Each variant has other words.
std::string HelpPage(int variant = 0) {
    static constexpr std::string_view Leads[] = {"two of clubs", "lowest club", "three of clubs"};
    std::string page;
    for (int paragraph = 0; paragraph < 10; ++paragraph)
        page += "Paragraph " + std::to_string(paragraph + variant * 10) + ": the player who holds the " +
                std::string(Leads[variant % 3]) +
                " leads the first trick. Follow suit if you can; otherwise play any card. Each heart scores one "
                "point, and the queen of spades thirteen - unless somebody takes them all (shoots the moon), and "
                "scores nothing.\n\n";
    return page;
}

/// Frames in each of which `change` is made as often as the first argument says, and laid out at once after each
/// change when the second says so. Laid out only at the frame's end, many changes cost as much as one, and allocate
/// as much.
template <class Change, class LayOut>
void MakeChangesInFrames(benchmark::State& state, Change change, LayOut layOut) {
    Motor::Engine& engine = Motor::Engine::Instance();
    engine.Step(FrameSeconds);
    const std::size_t before = Bench::Allocations();
    for ([[maybe_unused]] const auto iteration : state) {
        for (auto changes = state.range(0); changes > 0; --changes) {
            change();
            if (state.range(1) != 0)
                layOut();
        }
        engine.Step(FrameSeconds);
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(Bench::Allocations() - before), benchmark::Counter::kAvgIterations);
}

void WrapHelpPage(benchmark::State& state) {
    const ServicesWithFonts services;
    auto& box = Motor::SceneObject::Create().AddComponent<TextBox>();
    box.SetText(HelpPage());
    box.SetWrap(true);
    box.SetSize({30, 40});
    MakeChangesInFrames(
        state,
        [&] {
            box.SetSize({30, 40});
        },
        [&] { box.TextHeight(); });
    state.counters["height"] = box.TextHeight();
}
BENCHMARK(WrapHelpPage)
    ->ArgNames({"changes", "eager"})
    ->Args({1, 0})
    ->Args({20, 0})
    ->Args({20, 1})
    ->Unit(benchmark::kMillisecond);

/// A new page in every frame, which the text mesh sets as well: all that showing a page costs before it is drawn.
void WrapNewHelpPages(benchmark::State& state) {
    const ServicesWithFonts services;
    auto& box = Motor::SceneObject::Create().AddComponent<TextBox>();
    box.SetWrap(true);
    box.SetSize({30, 40});
    const std::string pages[] = {HelpPage(0), HelpPage(1), HelpPage(2)};
    std::size_t shown = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        box.SetText(pages[++shown % std::size(pages)]);
        Motor::Engine::Instance().Step(FrameSeconds);
        benchmark::DoNotOptimize(box.TextHeight());
    }
}
BENCHMARK(WrapNewHelpPages)->Unit(benchmark::kMillisecond);

/// The floor: setting a page once, without looking for breaks.
void ShapeHelpPage(benchmark::State& state) {
    const ServicesWithFonts services;
    const std::string pages[] = {HelpPage(0), HelpPage(1)};
    std::size_t shown = 0;
    Motor::TextLayout layout;
    for ([[maybe_unused]] const auto iteration : state)
        layout.Set(pages[++shown % std::size(pages)], {});
}
BENCHMARK(ShapeHelpPage)->Unit(benchmark::kMillisecond);

/// The same for a nine-slice of four hundred tiles.
void RebuildNineSlice(benchmark::State& state) {
    const Base::Services services;
    auto& slice = Motor::SceneObject::Create().AddComponent<NinePoint>();
    slice.SetSprite(Motor::Sprite::Create(Motor::Texture::CreateTarget(100, 100)));
    slice.SetDrawingMode(NinePoint::DrawMode::Tile);
    MakeChangesInFrames(
        state,
        [&] {
            slice.SetDesiredSize({20, 20});
        },
        [&] { slice.UpdateRendererIfNecessary(); });
}
BENCHMARK(RebuildNineSlice)->ArgNames({"changes", "eager"})->Args({1, 0})->Args({20, 0})->Args({20, 1});

}  // namespace
}  // namespace Zarel::Ui
