/*
 * Runs the console window and the stack of screens behind it. ShowDesignConsole replaces any older
 * window, then resumes the current screen or pushes a first one. Each GUI pass goes from OnGui
 * through DrawContent to the screen's own OnGUI, and the navigation buttons follow. PushScreen and
 * PopScreen move screens between Current and the list below it and notify them in a fixed order.
 * The stack is held outside the window, so destroying a window leaves the screens in place.
 */
#include "console/window/DesignConsoleDisplayer.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "console/controls/DesignConsoleControl.h"
#include "console/screens/DesignConsoleMainScreen.h"
#include "console/window/DesignConsoleScreen.h"
#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/constants/GameplayConfigurationConstantsManager.h"
#include "ui/touch/ModalInput.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Zarel::Util::DesignConsole {
namespace {

/// The console's stack, shared by every window for the life of the process.
struct ScreenStack {
    static ScreenStack& Instance() { return Base::Services::Get<ScreenStack>(); }

    std::vector<std::shared_ptr<DesignConsoleScreen>> Screens;  ///< Below the current one, bottom first.
    std::shared_ptr<DesignConsoleScreen> Current;
    DesignConsoleDisplayer::ScreenFactory InitialScreen = [] { return std::make_shared<DesignConsoleMainScreen>(); };
};

constexpr int WindowId = 1;

float ScreenWidth() {
    return static_cast<float>(Motor::Screen::Width());
}

float ScreenHeight() {
    return static_cast<float>(Motor::Screen::Height());
}

/// The strip along the top by which the window is dragged, in the window's own coordinates.
Motor::Rect DragStrip() {
    return {0, 0, std::trunc(ScreenWidth() * 0.75f), std::trunc(ScreenHeight() * 0.05f)};
}

void SaveConstants() {
    // A failure has been logged, and the console closes all the same.
    GameplayConfigurationConstantsManager::SaveFile(GameplayConfigurationConstantsManager::NoSlot);
}

}  // namespace

DesignConsoleDisplayer& DesignConsoleDisplayer::ShowDesignConsole(Motor::SceneObject& parent,
                                                                  std::shared_ptr<DesignConsoleScreen> firstScreen) {
    for (const auto& other : Motor::Scene::Instance().FindComponents<DesignConsoleDisplayer>(Motor::Inactive::Include))
        other->Destroy();
    auto& window = parent.AddComponent<DesignConsoleDisplayer>();
    ScreenStack& stack = ScreenStack::Instance();
    if (!stack.Current)
        window.PushScreen(firstScreen ? std::move(firstScreen) : stack.InitialScreen());
    // Read only after the push, since OnPush may have moved on to another screen and that one is
    // then shown. A new screen gets OnPush and then OnShow, a resumed one OnShow alone.
    if (const auto screen = stack.Current)
        screen->OnShow();
    return window;
}

// Nothing here empties Current once a screen has been pushed, so a factory set after the first
// opening is not called.
void DesignConsoleDisplayer::SetMainScreenFactory(ScreenFactory factory) {
    ScreenStack::Instance().InitialScreen = std::move(factory);
}

std::shared_ptr<DesignConsoleScreen> DesignConsoleDisplayer::CurrentScreen() {
    return ScreenStack::Instance().Current;
}

std::size_t DesignConsoleDisplayer::ScreensBelow() {
    return ScreenStack::Instance().Screens.size();
}

void DesignConsoleDisplayer::PushScreen(std::shared_ptr<DesignConsoleScreen> screen) {
    if (!screen)
        throw Base::ArgumentError("The console has no screen to show");
    ScreenStack& stack = ScreenStack::Instance();
    // With A below and B current, pushing C leaves A and B below and calls B's OnDisappear, then
    // C's OnPush. During OnDisappear, CurrentScreen still gives B.
    if (const auto below = stack.Current) {
        stack.Screens.push_back(below);
        below->OnDisappear();
    }
    stack.Current = std::move(screen);
    // Held here too, in case OnPush itself moves on to another screen.
    const auto pushed = stack.Current;
    pushed->OnPush();
}

void DesignConsoleDisplayer::PopScreen() {
    ScreenStack& stack = ScreenStack::Instance();
    const auto popped = stack.Current;
    if (!popped)
        return;
    // OnPop comes while the screen is still current. With A and B below C, C gets OnPop, B becomes
    // current with A below it, and B gets OnAppear.
    popped->OnPop();
    if (stack.Screens.empty()) {
        Destroy();
        return;
    }
    // Taken off before it is told, so that a screen that pushes another in OnAppear leaves the stack whole.
    stack.Current = std::move(stack.Screens.back());
    stack.Screens.pop_back();
    const auto shown = stack.Current;
    shown->OnAppear();
}

void DesignConsoleDisplayer::CloseConsole() {
    if (const auto screen = ScreenStack::Instance().Current)
        screen->OnHide();
    Dismiss();
}

void DesignConsoleDisplayer::Dismiss() {
    Destroy();
    SaveConstants();
}

void DesignConsoleDisplayer::OnEnable() {
    Ui::ModalInput::Instance().Hold(this);
}

void DesignConsoleDisplayer::OnDisable() {
    Ui::ModalInput::Instance().Release(this);
}

void DesignConsoleDisplayer::Layout() {
    // Sizes are based on a screen of 480 by 320, and the smaller ratio fits both directions. At
    // 1920 by 1080 the scale is min(4, 3.375) = 3.375, the font size trunc(47.25) = 47 and the
    // window 1440 by 810 at (240, 135).
    scale = std::min(ScreenWidth() / 480, ScreenHeight() / 320);
    DesignConsoleControl::SetScale(scale);
    windowStyle = {.FontSize = std::trunc(14 * scale)};
    buttonStyle = {.FontSize = std::trunc(14 * scale)};
    const int width = Motor::Screen::Width();
    const int height = Motor::Screen::Height();
    windowRect = {static_cast<float>(width / 8), static_cast<float>(height / 8), std::trunc(ScreenWidth() * 0.75f),
                  std::trunc(ScreenHeight() * 0.75f)};
}

void DesignConsoleDisplayer::OnGui() {
    // A scale of 0 marks a window not yet laid out. Doing this in every pass would put a dragged
    // window back in its first place.
    if (scale == 0)
        Layout();
    const auto screen = ScreenStack::Instance().Current;
    const std::string title = screen ? screen->WindowTitle : std::string();
    // Window returns the area after any dragging; storing it is what makes the move last into the
    // next pass.
    windowRect = Motor::Gui::Instance().Window(
        {.Id = WindowId, .Title = title, .Area = windowRect, .Style = windowStyle, .DragArea = DragStrip()},
        [this] { DrawContent(); });
    KeepOnScreen();
}

void DesignConsoleDisplayer::KeepOnScreen() {
    if (windowRect.X < 0)
        windowRect.X = 0;
    if (windowRect.Y < 0)
        windowRect.Y = 0;
    // On a screen 1920 wide, a window 1440 wide dragged to X = 600 would end at 2040, so X goes
    // back to 480.
    if (windowRect.X + windowRect.Width > ScreenWidth())
        windowRect.X = ScreenWidth() - windowRect.Width;
    if (windowRect.Y + windowRect.Height > ScreenHeight())
        windowRect.Y = ScreenHeight() - windowRect.Height;
}

void DesignConsoleDisplayer::DrawContent() {
    // This comes before the scroll view, so that the content follows the pointer in the same pass.
    FollowPointer();
    Motor::Gui& gui = Motor::Gui::Instance();
    // Kept alive for the pass, should its own handler pop it.
    const auto screen = ScreenStack::Instance().Current;
    // Another screen starts at its top, not where the last one was left.
    if (screen.get() != scrolledScreen) {
        // The pointer is only compared, never followed, so it may outlast the screen.
        scrolledScreen = screen.get();
        scrollPos = {};
    }
    scrollPos = gui.ScrollView(scrollPos, [&] {
        gui.Column([&] {
            if (screen)
                DrawScreen(*screen);
        });
    });
    // Drawn outside the scroll view, so the buttons stay put however far the content is scrolled.
    DrawButtons();
}

/// The content follows a finger that drags it; a drag long enough swallows the release, so that it clicks nothing.
void DesignConsoleDisplayer::FollowPointer() {
    const Motor::Pointer& pointer = Motor::Input::PrimaryPointer();
    // The pointer's y counts up from the bottom and the window's down from the top: at a height of
    // 1080, 1000 becomes 80.
    const Motor::Vector2 position{pointer.Position.x, ScreenHeight() - pointer.Position.y};
    if (pointer.Pressed) {
        scrolling = false;
        downLocation = lastLocation = position;
        const bool inDragStrip = position.x >= windowRect.X && position.x < windowRect.X + windowRect.Width &&
                                 position.y >= windowRect.Y && position.y < windowRect.Y + windowRect.Height * 0.05f;
        // Decided at the press and kept until the next one, so a drag that began on the strip
        // moves the window without scrolling its content.
        canScrollFromHere = !inDragStrip;
        if (inDragStrip)
            return;
    }
    if (!canScrollFromHere || !(pointer.Held || pointer.Released))
        return;
    scrollPos += lastLocation - position;
    const Motor::Vector2 moved = position - downLocation;
    // The distance counts from the press, not from the last frame; at a height of 1080 it must
    // exceed 33 pixels. Once set, the flag stays until the next press, even if the finger comes
    // back.
    if (!scrolling && std::hypot(moved.x, moved.y) > static_cast<float>(Motor::Screen::Height() / 32))
        scrolling = true;
    if (pointer.Released && scrolling)
        Motor::Gui::Instance().CancelClick();
    lastLocation = position;
}

void DesignConsoleDisplayer::DrawScreen(DesignConsoleScreen& screen) {
    try {
        screen.OnGUI(*this);
    } catch (const std::exception& error) {
        Motor::Gui::Instance().Label(std::string("<color=red>") + error.what() + "</color>");
        // A failure that repeats in every pass reaches the log once.
        std::string seen = Base::ErrorText(error);
        // Only the last text is remembered, so errors A, A, B, A are thrown on as A, B, A. A
        // repeat shows just the red label and lets the rest of the pass go on.
        if (lastLoggedException != seen) {
            lastLoggedException = std::move(seen);
            throw;
        }
    }
}

void DesignConsoleDisplayer::DrawButtons() {
    Motor::Gui& gui = Motor::Gui::Instance();
    // Asked after the content is drawn, so a push or pop by one of its controls already decides
    // which buttons appear.
    if (ScreenStack::Instance().Screens.empty()) {
        // The root screen is not told that it hides.
        if (gui.Button("Dismiss", buttonStyle))
            Dismiss();
        return;
    }
    gui.Row([&] {
        if (gui.Button("Back", buttonStyle))
            PopScreen();
        if (gui.Button("Dismiss", buttonStyle))
            CloseConsole();
    });
}

}  // namespace Zarel::Util::DesignConsole
