#pragma once

#include "base/Delegate.h"
#include "engine/scene/Component.h"

/// On a test device, enough taps on the logo switch the design console on or off. It then destroys its object, which
/// should so be an invisible one over the picture.
class TapEnable final : public Motor::Component {
public:
    /// For the app to fill in.
    struct Hooks {
        static Hooks& Instance();

        Base::Action ToggleDesignConsole;
    };

    static void Describe(Base::TypeBuilder<TapEnable>& type);

    static constexpr int TapsToToggle = 5;

    void LogoClick();

private:
    int clickCount = 0;
};
