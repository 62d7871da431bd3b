#include "ui/touch/ModalInput.h"

#include "base/Services.h"
#include "engine/graphics/Camera.h"
#include "ui/touch/TouchDispatcher.h"

#include <algorithm>

namespace Zarel::Ui {

ModalInput& ModalInput::Instance() {
    return Base::Services::Get<ModalInput>();
}

void ModalInput::Hold(const void* holder) {
    if (std::ranges::find(holders, holder) == holders.end())
        holders.push_back(holder);
    SwitchInput();
}

void ModalInput::Release(const void* holder) {
    std::erase(holders, holder);
    SwitchInput();
}

void ModalInput::Reassert() {
    if (Held())
        SwitchInput();
}

void ModalInput::SwitchInput() {
    // The one remembered is gone with its scene, so the new scene's is taken instead.
    if (!disabledSystem && Held())
        disabledSystem = Motor::EventSystem::Current();
    if (disabledSystem)
        disabledSystem->SetEnabled(!Held());
    if (const auto camera = Motor::Camera::Main())
        if (const auto dispatcher = camera->GetComponent<TouchDispatcher>())
            dispatcher->Component::SetEnabled(!Held());
}

}  // namespace Zarel::Ui
