#pragma once

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <typeindex>

namespace Zarel::Util::DesignConsole {

class DesignConsoleDisplayer;

/// The switch that arms the console. Only a test device can turn it on; while it is on, a listener on an object that
/// survives scene loads opens the console window when the tester makes the gesture. The switch holds across restarts
/// of the same build. Main thread only.
namespace DesignConsoleToggler {

/// The preference that holds the build number while the console is armed.
inline constexpr std::string_view PrefKey = "DesignConsole";
inline constexpr std::string_view ListenerObjectName = "Design Console";

/// Watches for the open gesture in every frame while the console is armed: two or more fingers tapping repeatedly at
/// once on a phone, a click with Shift held on the desktop.
class ConsoleDisplayListener : public Motor::Component {
public:
    /// A game's subclass may answer false to keep the gesture from opening the window.
    virtual bool ShouldDisplayConsoleNow() const { return true; }

    /// Marks the backend's requests as cheated and opens the window on this object, resuming the current screen.
    DesignConsoleDisplayer& DisplayDesignConsole();

protected:
    void Update() override;
    virtual bool GestureHolds() const;

private:
    static void KeepShiftClicksFromTheGame();
};

bool DesignConsoleEnabled();
/// Turning it on does nothing on a device that is not a test device.
void SetDesignConsoleEnabled(bool enabled);

/// Whether the console is armed and the window it opened last is still there.
bool DesignConsoleDisplaying();

/// Restores the switch from the preferences, which takes a test device too.
void Initialize();

/// The class of the listener component; a replacement takes the place of the current one on the listener object.
template <std::derived_from<ConsoleDisplayListener> T>
void SetConsoleDisplayListenerClass() {
    SetConsoleDisplayListenerFactory(
        typeid(T), [](Motor::SceneObject& object) -> ConsoleDisplayListener& { return object.AddComponent<T>(); });
}
void SetConsoleDisplayListenerFactory(std::type_index type,
                                      std::function<ConsoleDisplayListener&(Motor::SceneObject&)> factory);
std::type_index ConsoleDisplayListenerClass();

/// The phone's gesture: two or more fingers, none of them cancelled, tapping repeatedly at the same time. The desktop
/// has no phone player, and there the gesture is a click with Shift held.
bool TouchGestureHolds(std::span<const Motor::Touch> touches);

/// The listener object, if it has been made.
Motor::Ref<Motor::SceneObject> Listener();

}  // namespace DesignConsoleToggler

}  // namespace Zarel::Util::DesignConsole
