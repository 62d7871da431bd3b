#pragma once

#include "content/startup/LoadMainAssets.h"
#include "engine/core/Color.h"

namespace Zarel::Util {

/// Takes the app from launch to its first real scene, once the local bundles are loaded and the device's identifier is
/// known. Just before, it sends itself with "WillLoadInitialScene" to its object, whose components may then choose
/// another scene.
class LoadMainScreen : public LoadMainAssets {
public:
    /// The steps that belong to higher layers, for the app to fill in. One that is left empty is skipped.
    struct Hooks {
        static Hooks& Instance();

        Base::Action CacheDeviceUIDNow;
        Base::Action LogAppLaunch;
        Base::Delegate<bool()> IsDeviceUIDKnown;  ///< Asked once a frame, so it must not block.
    };

    static void Describe(Base::TypeBuilder<LoadMainScreen>& type);

    std::string MovieName;  ///< Empty for no intro.
    Motor::Color BackgroundColor = Motor::Color::Black;
    std::string SceneName;

protected:
    Base::Task StartLoad() override;
};

}  // namespace Zarel::Util
