/*
 * Runs the start-up hooks in a fixed order, then messages the component's own object. Creating the
 * component leads through OnCreate to Initialize, unless InitializeOnAwake is off and other code
 * makes that call. A flag held in Base::Services, not in the component, lets the work happen once
 * however many components exist.
 */
#include "foundation/lifecycle/InitializationScript.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/core/Application.h"
#include "engine/scene/SceneObject.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/lifecycle/StartupHooks.h"
#include "foundation/threading/ThreadingUtil.h"

namespace Zarel::Util {
namespace {

struct StartupState {
    bool Initialized = false;
};

// An empty name or "<unknown>" gives way to the model. The result refers into the Application's
// device record and is no copy.
const std::string& DeviceName() {
    const Motor::DeviceFacts& device = Motor::Application::Instance().Device;
    return device.Name.empty() || device.Name == "<unknown>" ? device.Model : device.Name;
}

void Run(const auto& hook, const auto&... arguments) {
    if (hook)
        hook(arguments...);
}

void InitializeZarel(const StartupHooks& hooks) {
    Run(hooks.InitializeWebConnection);
    Run(hooks.InitializeReadingLogs);
    Run(hooks.RecordDeviceNameAtLaunch, DeviceName());
    Run(hooks.RecordDeviceIDAtLaunch);

    // Made here, on the main thread, before any worker can be the first to ask for them.
    ThreadingUtil::Instance();
    Oskarn::Instance();

    Run(hooks.InitializeDesignConsoleToggler);
    Run(hooks.InitializeAudio);
    Run(hooks.ClearURLCache);
    Run(hooks.CheckReachability);
    Run(hooks.InitializeInventory);
    Run(hooks.InitializeCurrencies);
}

}  // namespace

void InitializationScript::Describe(Base::TypeBuilder<InitializationScript>& type) {
    type.Extends<Component>().Constructible(Base::Audience::Templates);
    type.For(Base::Audience::Templates | Base::Audience::Console)
        .Field("InitializeOnAwake", &InitializationScript::InitializeOnAwake);
}

void InitializationScript::Initialize() {
    // The flag is set before the work starts, so a hook that leads back here returns at once
    // instead of running the sequence again.
    if (std::exchange(Base::Services::Get<StartupState>().Initialized, true))
        return;
    InitializeZarel(StartupHooks::Instance());
    Object().SendMessage("DoInitialization");
}

void InitializationScript::OnCreate() {
    if (InitializeOnAwake)
        Initialize();
}

}  // namespace Zarel::Util
