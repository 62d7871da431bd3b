/*
 * Makes the start screen and its scene chooser constructible from templates; the chooser is
 * reached by the message `WillLoadInitialScene`, which sets `SceneName`.
 */
#include "game/startup/LoadMainSceneHearts.h"

#include "base/Reflection.h"

void LoadMainSceneHearts::Describe(Base::TypeBuilder<LoadMainSceneHearts>& type) {
    type.Extends<LoadMainScreen>().Constructible(Base::Audience::Templates);
}

void DetermineInitialScene::Describe(Base::TypeBuilder<DetermineInitialScene>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
    type.Message("WillLoadInitialScene", &DetermineInitialScene::WillLoadInitialScene);
}
