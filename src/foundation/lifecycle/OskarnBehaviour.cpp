/*
 * Forwards engine callbacks and platform messages to the one Oskarn instance and keeps no state
 * itself. Pause and quit go through the hub's prioritized runs, whereas resume and focus changes
 * raise its events directly.
 */
#include "foundation/lifecycle/OskarnBehaviour.h"

#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "foundation/lifecycle/Oskarn.h"

namespace Zarel::Util {

void OskarnBehaviour::Describe(Base::TypeBuilder<OskarnBehaviour>& type) {
    type.Extends<Component>()
        .Message("NativeCallback", &OskarnBehaviour::NativeCallback)
        .Message("HandleURL", &OskarnBehaviour::HandleURL);
}

// The hub creates this object once, in its constructor; if a scene load destroyed it, nothing
// would forward to the hub any more.
void OskarnBehaviour::OnCreate() {
    Object().SurviveSceneLoads();
}

void OskarnBehaviour::OnPause(bool paused) {
    if (paused)
        Oskarn::Instance().Pause();
    else
        Oskarn::Instance().OnResume();
}

void OskarnBehaviour::OnFocus(bool focused) {
    if (focused)
        Oskarn::Instance().OnFocus();
    else
        Oskarn::Instance().OnUnfocus();
}

void OskarnBehaviour::OnQuit() {
    Oskarn::Instance().Shutdown();
}

void OskarnBehaviour::NativeCallback(const std::string& json) {
    Oskarn::Instance().NativeCallback(json);
}

void OskarnBehaviour::HandleURL() {
    Oskarn::Instance().HandleURL();
}

}  // namespace Zarel::Util
