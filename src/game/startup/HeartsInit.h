#pragma once

#include "base/Delegate.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

/// The game's share of the start-up. What it sets going outlasts the start scene.
class HeartsInit final : public Motor::Component {
public:
    /// For the app to fill in. One that is left empty is skipped.
    struct Hooks {
        static Hooks& Instance();

        Base::Action SetConsoleMainScreen;
        Base::Action RegisterDevice;
    };

    static void Describe(Base::TypeBuilder<HeartsInit>& type);

    static constexpr int FramesPerSecond = 30;

    /// The crash reporter's; none until it has answered.
    static const std::optional<std::string>& InstallationID();
    static const std::optional<std::string>& InstallationToken();

    void DoInitialization();
};
