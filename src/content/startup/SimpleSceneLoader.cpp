/*
 * Loads the named scene once the wait is over, in a task that Start sets going. Both waits can be
 * set through reflection, but only SecondsToWaitAndroid is read here. The scene's name is read
 * after the wait, so a change made meanwhile counts.
 */
#include "content/startup/SimpleSceneLoader.h"

#include "base/Reflection.h"
#include "engine/scene/Scene.h"

namespace Zarel::Ui {

void SimpleSceneLoader::Describe(Base::TypeBuilder<SimpleSceneLoader>& type) {
    type.Extends<Component>().Constructible(Base::Audience::Templates);
    type.For(Base::Audience::Templates | Base::Audience::Console)
        .Field("NameOfLevelToLoad", &SimpleSceneLoader::NameOfLevelToLoad)
        .Field("SecondsToWaitIOS", &SimpleSceneLoader::SecondsToWaitIOS)
        .Field("SecondsToWaitAndroid", &SimpleSceneLoader::SecondsToWaitAndroid);
}

Base::Task SimpleSceneLoader::WaitAndLoad() const {
    co_yield Base::WaitForSeconds{SecondsToWaitAndroid};
    Motor::Scene::Instance().Load(NameOfLevelToLoad);
}

}  // namespace Zarel::Ui
