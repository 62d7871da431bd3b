#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Util {

/// Chooses the art scale and loads the bundles whose names start with "local/", once in a process.
class LoadMainAssets : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<LoadMainAssets>& type);

    int DesignResolution = 0;  ///< The screen height, in pixels, that art of scale 1 is drawn for.

protected:
    /// The bundle that the load has come to, for display.
    const std::string& LoadingBundle() const { return loadingBundle; }

    void Start() override;
    virtual Base::Task StartLoad();
    virtual void FinishedLoading(bool /*alreadyLoaded*/) {}
    virtual Base::Task LoadLocalAssetBundles();

private:
    std::string loadingBundle;
};

}  // namespace Zarel::Util
