#pragma once

#include "engine/core/Rect.h"
#include "engine/gui/GuiStyle.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Motor {
class SceneObject;
}

namespace Zarel::Util::DesignConsole {

class DesignConsoleScreen;

/// The console: one movable window over the game that shows the current screen of a stack. The stack outlives the
/// window, so a tester who opens the console again finds the screen they left. While the window is open the game gets
/// no input. Closing it writes the design-tunable constants to the slot in use.
class DesignConsoleDisplayer final : public Motor::Component {
public:
    using ScreenFactory = std::function<std::shared_ptr<DesignConsoleScreen>()>;

    /// Destroys any other console window first. Without a current screen it starts with `firstScreen`, or else with a
    /// new screen of the main screen type; with one, it resumes it and `firstScreen` is ignored.
    static DesignConsoleDisplayer& ShowDesignConsole(Motor::SceneObject& parent,
                                                     std::shared_ptr<DesignConsoleScreen> firstScreen = nullptr);

    /// The root screen made when there is no current screen.
    template <class T>
    static void SetMainScreenType() {
        SetMainScreenFactory([] { return std::make_shared<T>(); });
    }
    static void SetMainScreenFactory(ScreenFactory factory);

    /// The screen shown, if any; it stays current while the console is closed.
    static std::shared_ptr<DesignConsoleScreen> CurrentScreen();
    /// The screens below the current one.
    static std::size_t ScreensBelow();

    void PushScreen(std::shared_ptr<DesignConsoleScreen> screen);
    /// Goes back one screen; on the root screen, closes the window and leaves the root current.
    void PopScreen();
    /// Hides the current screen, closes the window and saves the constants.
    void CloseConsole();

    const Motor::Rect& WindowRect() const { return windowRect; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnGui() override;

    void Layout();
    void DrawContent();
    void FollowPointer();
    void DrawScreen(DesignConsoleScreen& screen);
    void DrawButtons();
    void KeepOnScreen();
    void Dismiss();

    float scale = 0;
    Motor::GuiStyle windowStyle;
    Motor::GuiStyle buttonStyle;
    Motor::Rect windowRect{};
    Motor::Vector2 scrollPos{};
    Motor::Vector2 downLocation{};
    Motor::Vector2 lastLocation{};
    bool canScrollFromHere = false;
    bool scrolling = false;
    std::optional<std::string> lastLoggedException;       ///< As the log shows it.
    const DesignConsoleScreen* scrolledScreen = nullptr;  ///< The screen that `scrollPos` belongs to.
};

}  // namespace Zarel::Util::DesignConsole
