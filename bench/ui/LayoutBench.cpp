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

/// 2,500 characters, which come to some forty lines.
std::string HelpPage() {
    std::string page;
    for (int paragraph = 0; paragraph < 10; ++paragraph)
        page += "The player who holds the two of clubs leads the first trick. Follow suit if you can; otherwise play "
                "any card. Each heart scores one point, and the queen of spades thirteen - unless somebody takes them "
                "all (shoots the moon), and scores nothing.\n\n";
    return page;
}

/// Frames in which the page is changed once or many times. With one layout to a frame they take equally long.
void WrapHelpPage(benchmark::State& state) {
    const ServicesWithFonts services;
    auto& box = Motor::SceneObject::Create().AddComponent<TextBox>();
    box.SetText(HelpPage());
    box.SetWrap(true);
    box.SetSize({30, 40});
    Motor::Engine::Instance().Step(FrameSeconds);
    for ([[maybe_unused]] const auto iteration : state) {
        for (auto change = state.range(); change > 0; --change)
            box.SetSize({30, 40});
        Motor::Engine::Instance().Step(FrameSeconds);
    }
    state.counters["height"] = box.TextHeight();
}
BENCHMARK(WrapHelpPage)->ArgName("changes")->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

/// The floor: setting the same page once, without looking for breaks.
void ShapeHelpPage(benchmark::State& state) {
    const ServicesWithFonts services;
    const std::string page = HelpPage();
    for ([[maybe_unused]] const auto iteration : state) {
        Motor::TextLayout layout;
        layout.Set(page, {});
    }
}
BENCHMARK(ShapeHelpPage)->Unit(benchmark::kMillisecond);

/// The same for a nine-slice of four hundred tiles.
void RebuildNineSlice(benchmark::State& state) {
    const Base::Services services;
    auto& slice = Motor::SceneObject::Create().AddComponent<NinePoint>();
    slice.SetSprite(Motor::Sprite::Create(Motor::Texture::CreateTarget(100, 100)));
    slice.SetDrawingMode(NinePoint::DrawMode::Tile);
    for ([[maybe_unused]] const auto iteration : state) {
        for (auto change = state.range(); change > 0; --change)
            slice.SetDesiredSize({20, 20});
        Motor::Engine::Instance().Step(FrameSeconds);
    }
}
BENCHMARK(RebuildNineSlice)->ArgName("changes")->Arg(1)->Arg(20);

}  // namespace
}  // namespace Zarel::Ui
