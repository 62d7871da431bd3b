/*
 * Keeps the console's on/off state in one shared object and turns a gesture into an open window.
 * Initialize compares the stored build number and goes through SetDesignConsoleEnabled, which
 * makes or wakes the listener object. From then on the listener's Update tests the gesture and
 * calls DisplayDesignConsole, which records the new window so that DesignConsoleDisplaying can
 * tell whether it is still there.
 */
#include "console/toggler/DesignConsoleToggler.h"

#include "backend/client/RequestParameters.h"
#include "backend/identity/TestDevice.h"
#include "base/Services.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/preferences/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "platform/BuildInfo.h"

#include <algorithm>
#include <utility>

namespace Zarel::Util::DesignConsole::DesignConsoleToggler {
namespace {

using ListenerFactory = std::function<ConsoleDisplayListener&(Motor::SceneObject&)>;

struct TogglerState {
    static TogglerState& Instance() { return Base::Services::Get<TogglerState>(); }

    bool ConsoleEnabled = false;
    Motor::Ref<Motor::SceneObject> Listener;
    Motor::Ref<DesignConsoleDisplayer> ActiveDisplayer;
    // ListenerClass and MakeListener describe the same class and change together. The class is
    // kept beside the factory because a std::function cannot tell which type it will add.
    std::type_index ListenerClass = typeid(ConsoleDisplayListener);
    ListenerFactory MakeListener = [](Motor::SceneObject& object) -> ConsoleDisplayListener& {
        return object.AddComponent<ConsoleDisplayListener>();
    };
};

constexpr bool OnPhonePlayer = false;

bool MouseGestureHolds() {
    return Motor::Input::PrimaryPointer().Pressed && Motor::Input::KeyHeld(Motor::Key::Shift);
}

}  // namespace

DesignConsoleDisplayer& ConsoleDisplayListener::DisplayDesignConsole() {
    Ondrel::RequestParameters::Instance().Cheated = true;
    // The window goes on the topmost ancestor. The walk ends at an empty parent reference, so an
    // object without a parent is its own root.
    Motor::SceneObject* root = &Object();
    while (const auto parent = root->Parent())
        root = parent.Get();
    DesignConsoleDisplayer& window = DesignConsoleDisplayer::ShowDesignConsole(*root);
    TogglerState::Instance().ActiveDisplayer = window;
    return window;
}

void ConsoleDisplayListener::Update() {
    if constexpr (!OnPhonePlayer)
        KeepShiftClicksFromTheGame();
    // ShouldDisplayConsoleNow is asked only once the gesture holds, so an override does not run in
    // every frame.
    if (GestureHolds() && ShouldDisplayConsoleNow())
        DisplayDesignConsole();
}

// The game's dispatcher reads a frame's touches before this listener does, so the press that opens the window would
// reach the game first. While Shift is held, a press of the next frame belongs to the GUI: the game never sees it, and
// the gesture still does.
void ConsoleDisplayListener::KeepShiftClicksFromTheGame() {
    if (Motor::Input::KeyHeld(Motor::Key::Shift))
        Motor::InputQueue::Instance().CoverArea(
            {0, 0, static_cast<float>(Motor::Screen::Width()), static_cast<float>(Motor::Screen::Height())});
}

bool ConsoleDisplayListener::GestureHolds() const {
    if constexpr (OnPhonePlayer)
        return TouchGestureHolds(Motor::Input::Touches());
    else
        return MouseGestureHolds();
}

bool TouchGestureHolds(std::span<const Motor::Touch> touches) {
    // Tap counts of 2, 3 and 1 give two tapping fingers, which is enough; 2 and 1 give one, which
    // is not.
    const auto tapping = std::ranges::count_if(touches, [](const Motor::Touch& touch) {
        return touch.Phase != Motor::TouchPhase::Canceled && touch.TapCount > 1;
    });
    return tapping >= 2;
}

bool DesignConsoleEnabled() {
    return TogglerState::Instance().ConsoleEnabled;
}

void SetDesignConsoleEnabled(bool enabled) {
    TogglerState& state = TogglerState::Instance();
    // A call that changes nothing ends here, so turning the switch on twice makes no second
    // listener. The device is checked only when turning on; turning off works anywhere.
    if (enabled == state.ConsoleEnabled || (enabled && !Ondrel::TestDevice::IsTestDevice()))
        return;
    state.ConsoleEnabled = enabled;
    if (!enabled) {
        // The listener object is kept, only inactive, so that the next switch-on can wake it
        // instead of making another.
        if (state.Listener)
            state.Listener->SetActive(false);
        Motor::Preferences::DeleteKey(PrefKey);
        return;
    }
    // An object already due for destruction cannot be woken, so it is replaced as if none had been
    // made.
    if (!state.Listener || state.Listener->Doomed()) {
        Motor::SceneObject& object = Motor::SceneObject::Create(std::string(ListenerObjectName));
        state.MakeListener(object);
        object.SurviveSceneLoads();
        state.Listener = object;
    } else {
        state.Listener->SetActive(true);
    }
    Motor::Preferences::SetInt(PrefKey, BuildInfo::BuildNumber);
}

bool DesignConsoleDisplaying() {
    const TogglerState& state = TogglerState::Instance();
    return state.ConsoleEnabled && state.ActiveDisplayer && !state.ActiveDisplayer->Doomed();
}

void Initialize() {
    // A stored 41 arms build 41 again but not build 42, so the tester has to turn the console on
    // anew after an update.
    if (!Motor::Preferences::HasKey(PrefKey))
        SetDesignConsoleEnabled(false);
    else
        SetDesignConsoleEnabled(Motor::Preferences::GetInt(PrefKey) == BuildInfo::BuildNumber);
}

void SetConsoleDisplayListenerFactory(std::type_index type, ListenerFactory factory) {
    TogglerState& state = TogglerState::Instance();
    // The type alone decides: another factory for the class already in use is ignored.
    if (type == state.ListenerClass)
        return;
    if (state.Listener) {
        for (const auto& listener : state.Listener->GetComponents<ConsoleDisplayListener>()) {
            const ConsoleDisplayListener& object = *listener;
            // Through the reference, typeid gives the runtime class, so only listeners of exactly
            // the outgoing class are destroyed. ListenerClass must still name that class here,
            // which is why it is overwritten after the loop.
            if (std::type_index(typeid(object)) == state.ListenerClass)
                listener->Destroy();
        }
    }
    state.ListenerClass = type;
    state.MakeListener = std::move(factory);
    // Without a listener object the factory just waits until the console is turned on.
    if (state.Listener)
        state.MakeListener(*state.Listener);
}

std::type_index ConsoleDisplayListenerClass() {
    return TogglerState::Instance().ListenerClass;
}

Motor::Ref<Motor::SceneObject> Listener() {
    return TogglerState::Instance().Listener;
}

}  // namespace Zarel::Util::DesignConsole::DesignConsoleToggler
