/*
 * Provides an on-screen frame rate counter and the screen that edits the engine's quality
 * settings. The counter lives in a scene object of its own and is looked up in the scene whenever
 * it is needed, so the settings screen keeps no reference to it. Controls write straight into the
 * current quality settings from their callbacks. Choosing another quality level replaces the whole
 * screen, because the set of rows depends on the level.
 */
#include "console/screens/DesignConsoleGraphicsScreen.h"

#include "base/Arithmetic.h"
#include "base/Reflection.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasText.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Shadow.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/graphics/Quality.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Zarel::Util::DesignConsole {
namespace {

// Callbacks call this each time instead of keeping a reference, so they write to the settings that
// are current when the control is used.
Motor::QualitySettings& Settings() {
    return Motor::Quality::Instance().Settings();
}

// The reverse of the 1 << cell in the "Anti Aliasing" row: 4 samples give cell 2, and 1 << 2 is 4
// again. Any count not listed, 0 included, selects "Off".
int CellOfSamples(int samples) {
    switch (samples) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return 0;
    }
}

}  // namespace

FrameRateDisplayer& FrameRateDisplayer::CreateFrameRateDisplayer() {
    Motor::SceneObject& canvasObject = Motor::SceneObject::Create("Frame Rate Display");
    canvasObject.AddComponent<Motor::Canvas>();
    auto& displayer = canvasObject.AddComponent<FrameRateDisplayer>();

    // Sizes follow the shorter side, so the text comes out the same in portrait and landscape.
    // They are worked out once, when the counter is made.
    const int shorter = std::min(Motor::Screen::Width(), Motor::Screen::Height());
    Motor::SceneObject& textObject = Motor::SceneObject::Create("Text Field", canvasObject);
    auto& area = textObject.AddComponent<Motor::RectTransform>();
    auto& text = textObject.AddComponent<Motor::CanvasText>();
    text.Font = Motor::Font::Default();
    text.FontSize = shorter / 20;
    auto& shadow = textObject.AddComponent<Motor::Shadow>();
    // At 1080 the integer division gives 4. Below 240 it would give 0 and the shadow would have no
    // offset, hence the minimum of 1.
    const float offset = static_cast<float>(shorter / 240 >= 2 ? shorter / 240 : 1);
    shadow.EffectColor = {0, 0, 0, 1};
    shadow.EffectDistance = {offset, -offset};

    // A strip along the top of the screen.
    area.AnchorMin = {0, 1};
    area.AnchorMax = {1, 1};
    area.Pivot = {0, 1};
    area.AnchoredPosition = {0, 0};
    area.SizeDelta = {0, 0.1f * static_cast<float>(Motor::Screen::Height())};

    displayer.TextBox = text;
    canvasObject.SurviveSceneLoads();
    return displayer;
}

// The result is empty when no counter exists, so callers test it before use.
Motor::Ref<FrameRateDisplayer> FrameRateDisplayer::Find() {
    return Motor::Scene::Instance().FindComponent<FrameRateDisplayer>();
}

// Seeds the running average, which Update then pulls towards the measured rate.
void FrameRateDisplayer::Start() {
    frameRate = static_cast<float>(Motor::Time::TargetFrameRate());
}

void FrameRateDisplayer::Update() {
    // The negated test below turns away NaN as well as zero and negative lengths.
    const float dt = Motor::Time::UnscaledDelta();
    // A frame of no length has no rate, and would leave the average undefined for good.
    if (!(dt > 0))
        return;
    // A low-pass filter whose weight grows with the frame's length, so smoothing follows elapsed
    // time and not the number of frames. With RC at 0.09, a frame of 0.01 s has weight 0.1 and
    // moves an average of 60 towards 100 by 4, to 64. A larger RC makes the number steadier and
    // slower to react.
    frameRate += (1 / dt - frameRate) * dt / (dt + RC);
    const int shown = Base::RoundSaturating<int>(frameRate);
    // The text is rewritten only when the rounded number changes, not on every frame.
    if (shown == lastFrameRate)
        return;
    lastFrameRate = shown;
    if (TextBox)
        TextBox->Text = std::to_string(shown) + " fps";
}

DesignConsoleGraphicsScreen::DesignConsoleGraphicsScreen(Motor::Ref<DesignConsoleDisplayer> window)
    : DesignConsoleScreen("Graphics Settings"), window(std::move(window)) {
    AddToggle("Show Frame Rate",
              DesignConsoleToggleControl::GetValue([] { return static_cast<bool>(FrameRateDisplayer::Find()); }),
              &SetFrameRateDisplayerVisible);
    // Read once, for the grid's starting cell. The callback looks the counter up again, since it
    // may have been created or destroyed in the meantime; with none there, a choice changes
    // nothing.
    const auto counter = FrameRateDisplayer::Find();
    AddSelectionGrid("Frame rate updating", counter && counter->RC != FrameRateDisplayer::MoreResponsive ? 1 : 0,
                     {"More responsive", "Smoother"}, [](int cell) {
                         if (const auto found = FrameRateDisplayer::Find())
                             found->RC = cell == 0 ? FrameRateDisplayer::MoreResponsive : FrameRateDisplayer::Smoother;
                     });
    const std::vector<std::string> levels(Motor::Quality::LevelNames.begin(), Motor::Quality::LevelNames.end());
    AddSelectionGrid(
        "Quality Level", Motor::Quality::Instance().Level(), levels, [this](int level) { ChooseLevel(level); }, 3);
    // The extra rows depend on the level's name, not its position, and the current level must be a
    // valid index into LevelNames.
    if (Motor::Quality::LevelNames[static_cast<std::size_t>(Motor::Quality::Instance().Level())] == "Custom")
        AddCustomSettings();
}

void DesignConsoleGraphicsScreen::AddCustomSettings() {
    // Used only for starting values while the rows are built; the callbacks must not capture it.
    Motor::QualitySettings& now = Settings();
    AddText("<b><size=40>Rendering</size></b>");
    // The slider passes a float even for whole numbers, so the callback converts it before
    // storing.
    AddIntSlider("Pixel Light Count", 0, 4, now.PixelLightCount,
                 [](float value) { Settings().PixelLightCount = Base::TruncateSaturating<int>(value); });
    AddSelectionGrid(
        "Texture Quality", now.TextureLimit, {"Full Res", "Half Res", "Quarter Res", "Eighth Res"},
        [](int cell) { Settings().TextureLimit = cell; }, 2);
    AddEnumSelectionGrid<Motor::AnisotropicFiltering>(
        "Anistropic Textures", now.AnisotropicFiltering,
        [](Motor::AnisotropicFiltering mode) { Settings().AnisotropicFiltering = mode; });
    // Cell 0 needs its own case, because 1 << 0 would store 1 and not 0.
    AddSelectionGrid("Anti Aliasing", CellOfSamples(now.AntiAliasing), {"Off", "2X", "4X", "8X"},
                     [](int cell) { Settings().AntiAliasing = cell == 0 ? 0 : 1 << cell; });
    AddToggle("Realtime Reflection Probes", now.RealtimeReflectionProbes,
              [](bool on) { Settings().RealtimeReflectionProbes = on; });
    AddToggle("Billboards Face Camera", now.BillboardsFaceCamera,
              [](bool on) { Settings().BillboardsFaceCamera = on; });
    AddText("<b><size=40>Shadows</size></b>");
    AddEnumSelectionGrid<Motor::ShadowProjection>(
        "Shadow Projection", now.ShadowProjection,
        [](Motor::ShadowProjection mode) { Settings().ShadowProjection = mode; });
    AddSlider("Shadow Distance", 15, 150, now.ShadowDistance, [](float value) { Settings().ShadowDistance = value; });
    // Cells 0, 1 and 2 stand for 0, 2 and 4 cascades, hence halving on the way in and doubling on
    // the way out.
    AddSelectionGrid("Shadow Cascades", now.ShadowCascades / 2, {"none", "two", "four"},
                     [](int cell) { Settings().ShadowCascades = 2 * cell; });
    // This group and the one for four cascades test the live setting, so they follow the grid
    // above without the screen being made again.
    AddGroup([] { return Settings().ShadowCascades == 2; },
             {std::make_shared<DesignConsoleSliderControl>(
                 "Cascade 2 Split", 0.0f, 1.0f, [] { return Settings().ShadowCascade2Split; },
                 [](float value) { Settings().ShadowCascade2Split = value; })});
    DesignConsoleScreen::ControlList splits;
    // Three split points divide the distance among four cascades. The index is captured by value
    // because the callbacks outlive the loop; labels count from 1.
    for (std::size_t i = 0; i < 3; ++i)
        splits.push_back(std::make_shared<DesignConsoleSliderControl>(
            "Cascade 4 Split " + std::to_string(i + 1), 0.0f, 1.0f, [i] { return Settings().ShadowCascade4Split[i]; },
            [i](float value) { Settings().ShadowCascade4Split[i] = value; }));
    AddGroup([] { return Settings().ShadowCascades == 4; }, std::move(splits));
    AddText("<b><size=40>Other</size></b>");
    AddEnumSelectionGrid<Motor::SkinWeights>("Blend Weights", now.SkinWeights,
                                             [](Motor::SkinWeights weights) { Settings().SkinWeights = weights; });
    AddIntSlider("V Sync Count", 0, 2, now.VSyncCount,
                 [](float value) { Settings().VSyncCount = Base::TruncateSaturating<int>(value); });
    AddSlider("LOD Bias", 0.3f, 2, now.LodBias, [](float value) { Settings().LodBias = value; });
    AddIntSlider("Max LOD Level", 0, 10, now.MaxLodLevel,
                 [](float value) { Settings().MaxLodLevel = Base::TruncateSaturating<int>(value); });
    AddIntSlider("Particle Raycast Budget", 4, 4096, now.ParticleRaycastBudget,
                 [](float value) { Settings().ParticleRaycastBudget = Base::TruncateSaturating<int>(value); });
}

void DesignConsoleGraphicsScreen::OnGUI(DesignConsoleDisplayer& displayer) {
    // Stored before the base class runs the controls, so that ChooseLevel works on the displayer
    // that is showing the screen now.
    window = displayer;
    DesignConsoleScreen::OnGUI(displayer);
}

void DesignConsoleGraphicsScreen::ChooseLevel(int level) {
    // The level has to be set before the new screen is made, since its constructor reads the level
    // to pick the selected cell and to decide on the custom rows.
    Motor::Quality::Instance().SetLevel(level);
    // The "Custom" settings come and go with the level, so the screen is made again. The pop may let go of this
    // screen, so nothing of it is read afterwards.
    const Motor::Ref<DesignConsoleDisplayer> shownBy = window;
    // Popping first makes the new screen take this one's place instead of stacking on top of it.
    shownBy->PopScreen();
    shownBy->PushScreen(std::make_shared<DesignConsoleGraphicsScreen>(shownBy));
}

// Asking for the state that already holds does nothing, so a second counter is not created here.
// Hiding destroys the scene object that carries the counter, not just the component.
void DesignConsoleGraphicsScreen::SetFrameRateDisplayerVisible(bool on) {
    const auto counter = FrameRateDisplayer::Find();
    if (on && !counter)
        FrameRateDisplayer::CreateFrameRateDisplayer();
    else if (!on && counter)
        counter->Object().Destroy();
}

}  // namespace Zarel::Util::DesignConsole
