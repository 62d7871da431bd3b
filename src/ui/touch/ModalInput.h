#pragma once

#include "engine/canvas/EventSystem.h"
#include "engine/core/Ref.h"

#include <vector>

namespace Zarel::Ui {

/// Keeps the game's input away while something is open over it: a dialog, the design console. While anything holds it,
/// the event system and the main camera's touch dispatcher are off, also those of a scene loaded meanwhile.
class ModalInput {
public:
    static ModalInput& Instance();

    /// Each holder counts once, however often it holds.
    void Hold(const void* holder);
    void Release(const void* holder);
    bool Held() const { return !holders.empty(); }

    /// Switches off again what a scene loaded since has brought.
    void Reassert();

private:
    void SwitchInput();

    std::vector<const void*> holders;
    Motor::Ref<Motor::EventSystem> disabledSystem;
};

}  // namespace Zarel::Ui
