#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Ui {

/// Loads a scene after a wait in game time.
class SimpleSceneLoader : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<SimpleSceneLoader>& type);

    std::string NameOfLevelToLoad;
    float SecondsToWaitIOS = 0;  ///< Not used on this platform.
    float SecondsToWaitAndroid = 0;

private:
    void Start() override { StartTask(WaitAndLoad()); }
    Base::Task WaitAndLoad() const;
};

}  // namespace Zarel::Ui
