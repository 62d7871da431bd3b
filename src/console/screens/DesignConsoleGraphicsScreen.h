#pragma once

#include "console/window/DesignConsoleScreen.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Motor {
class CanvasText;
}

namespace Zarel::Util::DesignConsole {

/// The frame rate, smoothed, in a strip along the top of the screen.
class FrameRateDisplayer final : public Motor::Component {
public:
    static constexpr float MoreResponsive = 0.2f;
    static constexpr float Smoother = 2.0f;

    float RC = MoreResponsive;  ///< The smoothing's time constant, in seconds.
    Motor::Ref<Motor::CanvasText> TextBox;

    float FrameRate() const { return frameRate; }

    /// On an overlay canvas of its own, which survives scene loads.
    static FrameRateDisplayer& CreateFrameRateDisplayer();
    static Motor::Ref<FrameRateDisplayer> Find();

private:
    void Start() override;
    void Update() override;

    float frameRate = 0;
    int lastFrameRate = 0;
};

/// The frame-rate counter and the engine's quality level; the "Custom" level's settings one by one.
class DesignConsoleGraphicsScreen : public DesignConsoleScreen {
public:
    explicit DesignConsoleGraphicsScreen(Motor::Ref<DesignConsoleDisplayer> window);

    static void SetFrameRateDisplayerVisible(bool on);

    /// Follows the window that draws it: a console opened again is another window.
    void OnGUI(DesignConsoleDisplayer& displayer) override;

private:
    void AddCustomSettings();
    void ChooseLevel(int level);

    Motor::Ref<DesignConsoleDisplayer> window;
};

}  // namespace Zarel::Util::DesignConsole
