#pragma once

#include "content/startup/LoadMainScreen.h"

/// The game's start screen.
class LoadMainSceneHearts final : public Zarel::Util::LoadMainScreen {
public:
    static void Describe(Base::TypeBuilder<LoadMainSceneHearts>& type);
};

/// Tells the start screen beside it which scene comes first.
class DetermineInitialScene final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<DetermineInitialScene>& type);

    void WillLoadInitialScene(Zarel::Util::LoadMainScreen& loader) { loader.SceneName = "MainMenu"; }
};
